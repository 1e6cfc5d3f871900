// Stages a prize for the prize screen in a little view of its own: for a free gift a closed box that
// bursts by itself after a second, then the won item's model turning on a turntable, until a press
// (not on a button) 2 s after the burst collects it. It draws into a picture that the prize screen
// shows. The gift unboxing presentation with its bursting pieces replaces this turntable later; the
// events and operations stay.
#pragma once
#include <memory>

#include "engine/scene/StaticEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "wardrobe/CoinRewardInfo.h"
#include "wardrobe/ItemType.h"

namespace engine {
class Camera;
class RenderTarget;
class SceneObject;
}  // namespace engine
class EquippableItem;

class GiftExplodeSystem : public engine::Component {
  public:
    static constexpr float kDelayAfterOpening = 2.0f;
    static constexpr float kGiftBoxOpenDelay = 1.0f;
    // Far from the crossroad, so the game camera never sees it.
    static constexpr float kStageOffset = 1000.0f;

    // The box burst and the reward shows; the player took the reward.
    static inline engine::StaticEvent<> GiftExplodedDelegate{"GiftExplodeSystem.GiftExploded"};
    static inline engine::StaticEvent<> GiftCollectedDelegate{"GiftExplodeSystem.GiftCollected"};

    engine::Handle<engine::SceneObject> baseLocator;
    engine::Handle<engine::SceneObject> explodeObject;
    engine::Handle<engine::SceneObject> rewardObject;
    engine::Handle<engine::Camera> giftCamera;
    std::shared_ptr<engine::RenderTarget> picture;

    ItemType _currentRewardType = ItemType::IT_None;
    float _coinDoubled = 1.0f;
    bool _exploded = false;
    bool _showing = false;
    bool _isCollected = false;
    float _delayAfterOpening = kDelayAfterOpening;
    // Seconds until a pending burst; below 0 when none is pending.
    float _burstIn = -1.0f;

    // The view's objects (turntable, box, camera, picture) under parent.
    static GiftExplodeSystem& Build(engine::World& world, engine::SceneObject& parent);

    void ShowItemGift(const EquippableItem& item, RewardSource source);
    // A job's coins are shown 1.25 times larger.
    void ShowCoinGift(const EquippableItem& item, const CoinRewardInfo& info);
    void HideGift();
    void SetCoinDoubled(float spin) { _coinDoubled = spin; }
    bool Showing() const { return _showing; }
    bool Exploded() const { return _exploded; }

    void onFrame() override;

  private:
    void Reset();
    void Burst();
    bool PressOnButton() const;
};
