// The prize box of the prize vendor's view, before it is bought: it pops in, wobbles on its spring when
// tapped, turns slowly on its own and can be spun by a sideways drag; it leaves by shrinking away or by
// its camera sliding off. Buying reads its turn, so the box dropped onto the road faces the same way.
#pragma once
#include <memory>

#include "core/FloatSpring.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Camera;
class RenderTarget;
class SceneObject;
}  // namespace engine

class PlayableGiftSystem : public engine::Component {
  public:
    static constexpr float DELTA_INCREASE = 0.5f;
    static constexpr float DELTA_DECAY = 0.2f;
    // A touch shorter than this, without a fast drag, is a tap on the box.
    static constexpr float kTapSeconds = 0.5f;
    static constexpr float kWobbleScale = 1.5f;
    // Far from the crossroad and from the prize screen's view.
    static constexpr float kStageOffset = -1000.0f;

    engine::Handle<engine::SceneObject> playableObject;
    engine::Handle<engine::SceneObject> baseLocator;
    float forceInitialTouchAfterXSeconds = 1.0f;
    // Degrees per frame.
    float idleRotationSpeed = 1.0f;
    engine::Handle<engine::Camera> giftCamera;
    float giftExitSpeed = 3.0f;
    float giftExitOffset = -500.0f;
    std::shared_ptr<const QvLib::SFXGroup> swipeSFX;
    float swipeSpeedThreshold = 2.0f;
    std::shared_ptr<engine::RenderTarget> picture;

    bool _allowSwipeSFX = true;
    float _defaultCameraPositionY = 0.0f;
    float _targetCameraPositionY = 0.0f;
    float _springiness = 0.4f;
    float _springMass = 1.0f;
    float _springDamping = 0.8f;
    FloatSpring _spring;
    float _explosionDelta = 0.0f;
    bool _showing = false;
    engine::Vec3 _startUp{0.0f, 1.0f, 0.0f};
    float _targetScale = 1.0f;
    int _timesPressed = 0;
    bool _exitScale = false;
    bool _canInteract = true;
    float _rotationSpeed = 0.0f;
    float _latestDragSignedDirection = 1.0f;
    float _inputStartTime = 0.0f;
    engine::Quat _defaultLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The box (in the clothing look), its turning node and the camera with its picture, under parent.
    static PlayableGiftSystem& Build(engine::World& world, engine::SceneObject& parent);

    void onCreated() override;
    void onFrame() override;

    void Show();
    void Hide();
    void ExitScale() { _exitScale = true; }
    void ExitTranslation() { SetCameraTargetY(giftExitOffset, false); }
    void EmulateTouch();
    // One last wobble; then taps are ignored until the next reset.
    void ForceTouch();
    // The turning node's turn about the vertical, in degrees from 0 to 360.
    float GetGiftYRotation() const;
    void SetCameraTargetY(float newTarget, bool instant);
    void Reset();
    void OnActivityDetected() {}

    bool Showing() const { return _showing; }

  private:
    void Wobble();
    bool PressOverButton() const;
    void FollowFinger(bool pressOverButton);
};
