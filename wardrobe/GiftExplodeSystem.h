// Stages a prize for the prize screen in a little view of its own: for a free gift a closed box grows
// in, wobbles on its spring and bursts into flying pieces a second later; then the won item's model,
// fitted to its share of the screen, spins in its place until a press (not on a button) 2 s after the
// burst collects it. A prize whose model is missing still bursts and can be collected, with nothing
// shown. It draws into a picture that the prize screen shows.
#pragma once
#include <memory>
#include <vector>

#include "core/FloatSpring.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/StaticEvent.h"
#include "engine/scene/World.h"
#include "wardrobe/CoinRewardInfo.h"
#include "wardrobe/ItemType.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Body;
class Camera;
class Mesh;
class RenderTarget;
class SceneObject;
namespace ui {
class UiRect;
}
}  // namespace engine
class EquippableItem;
class TapIndicator;

class GiftExplodeSystem : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static constexpr float DELTA_INCREASE = 0.5f;
    static constexpr float DELTA_DECAY = 0.2f;
    static constexpr int FORCE_UNLOCK_PRESS_THRESHOLD = 3;
    static constexpr bool USE_FORCE_UNLOCK_THRESHOLD = true;
    static constexpr float NO_ACTIVITY_DETECTED_THRESHOLD = 2.0f;
    static constexpr float kDelayAfterOpening = 2.0f;
    static constexpr float kGiftBoxOpenDelay = 1.0f;
    static constexpr float kJobCoinScale = 1.25f;
    static constexpr float kExplosionRadius = 30.0f;
    static constexpr float kPieceTorque = 1000.0f;
    // Far from the crossroad, so the game camera never sees it.
    static constexpr float kStageOffset = 1000.0f;

    // The box burst and the reward shows; the player took the reward.
    static inline engine::StaticEvent<> GiftExplodedDelegate{"GiftExplodeSystem.GiftExploded"};
    static inline engine::StaticEvent<> GiftCollectedDelegate{"GiftExplodeSystem.GiftCollected"};

    struct PiecePose {
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    engine::Handle<engine::SceneObject> rewardObject;
    engine::Handle<engine::SceneObject> explodeObject;
    engine::Handle<engine::Camera> giftCamera;
    std::vector<engine::Handle<engine::Body>> explodeParts;
    float explosionForceMax = 300.0f;
    float explosionForceMin = 500.0f;
    engine::Handle<engine::SceneObject> baseLocator;
    std::vector<engine::Handle<engine::Body>> variant_explodeParts;
    engine::Handle<engine::SceneObject> variant_visualRoot, default_visualRoot;
    // Where the picture shows on the screen, to measure the screen share of a reward; none: the picture
    // is the screen.
    engine::Handle<engine::ui::UiRect> pictureRect;
    std::shared_ptr<engine::RenderTarget> picture;

    ItemType _currentRewardType = ItemType::IT_None;
    float _coinDoubled = 1.0f;
    float _springiness = 0.4f;
    float _springMass = 1.0f;
    float _springDamping = 0.8f;
    bool _exploded = false;
    FloatSpring _spring;
    float _explosionDelta = 0.0f;
    std::vector<PiecePose> _localPartPose, _localVariantPartPose;
    bool _showing = false;
    float _delayAfterOpening = kDelayAfterOpening;
    engine::Vec3 _startUp{0.0f, 1.0f, 0.0f};
    float _targetScale = 1.0f;
    int _timesPressed = 0;
    float _timeSinceLastActivity = 0.0f;
    bool _showingTapUI = false;
    engine::Handle<TapIndicator> _TapUI;
    engine::Vec3 _tapIndicatorPosition_PreExplosion{0.0f}, _tapIndicatorPosition_PostExplosion{0.0f};
    SoundGroup _unboxSFX, _unboxSFX2;
    bool _isCollected = false;
    bool _allowRotation = true;
    float _postRotationSpeed = 5.0f;
    bool _slowingDown = false;

    // The view's objects (both box looks with their pieces, the tap hint, the camera and its picture)
    // under parent.
    static GiftExplodeSystem& Build(engine::World& world, engine::SceneObject& parent);
    // The closed box in one piece, in the clothing or the default look, standing on its base.
    static std::shared_ptr<engine::Mesh> WholeBoxMesh(bool clothing);
    // (width, height) fractions of the screen a reward of this slot may fill.
    static engine::Vec2 GetTargetScreenSize(ItemType type);

    void onCreated() override;
    void onFrame() override;

    void ShowItemGift(const EquippableItem& item, RewardSource rewardSource);
    // A job's coins are shown 1.25 times larger; the box stays hidden.
    void ShowCoinGift(const EquippableItem& item, const CoinRewardInfo& info);
    void HideGift();
    void SetCoinDoubled(float spin) { _coinDoubled = spin; }
    void OnActivityDetected();
    void InterpretTouch() {}
    // Pushes the box's spring from the burst point toward a world point.
    void Touch(const engine::Vec3& touchPos);

    bool Showing() const { return _showing; }
    bool Exploded() const { return _exploded; }
    // The look whose pieces fly at the burst: the clothing box for a hat, prop or outfit.
    bool ClothingLookShown() const;

  private:
    void Reset();
    void Burst();
    engine::Routine OpeningSequence(RewardSource source);
    void PlaceReward(const EquippableItem& item);
    float FitScale(engine::SceneObject& model, ItemType type) const;
    void ResetActivityTimer();
    void ShowTapHint(bool on);
    void MoveTapHint(const engine::Vec3& localPos);
    bool PressOverButton() const;
    void ResetPieces(std::vector<engine::Handle<engine::Body>>& parts, const std::vector<PiecePose>& poses);
    void ExplodePieces(std::vector<engine::Handle<engine::Body>>& parts);

    engine::RoutineHandle _opening;
};
