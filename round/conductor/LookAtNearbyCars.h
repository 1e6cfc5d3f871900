// Turns the conductor's head toward the nearest car coming at him, or toward the camera: a target
// point eased toward the wanted target and a weight eased toward how much the head follows it.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

class LookAtNearbyCars : public engine::Component {
  public:
    enum class ConductorLookAtTarget { NONE = 0, CAR = 1, CAMERA = 2 };
    // After the animator has posed the head.
    static constexpr int order = 10;

    static constexpr float kCameraSpeedFactor = 0.25f;
    static constexpr float kAheadDot = 0.1f;
    static constexpr float kCarWeight = 0.35f;
    // How far the head turns at full weight, so he never looks over his shoulder.
    static constexpr float kMaxYaw = 70.0f;
    static constexpr float kMaxPitch = 35.0f;

    // The head bone the solver turns.
    engine::Handle<engine::SceneObject> head;
    // Distances and "ahead" are measured from it: the conductor.
    engine::Handle<engine::SceneObject> Parent;
    float lookSpeed = 3.0f;
    float lookDistance = 6.0f;

    static constexpr float kStartAhead = 2.0f;
    static constexpr float kStartHeight = 1.5f;

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

    void LookAtCamera();
    void ResetLookAt();
    void LookAtCar();
    // While pointing: no target, the weight eases off.
    void LookAtNothing();

    ConductorLookAtTarget mode() const { return _lookAtTarget; }
    engine::SceneObject* target() const { return _lookAtTargetTransform.get(); }
    const engine::Vec3& lookAtPoint() const { return LookAtTarget; }
    float weight() const { return _weight; }
    // One physics step of dt seconds (onPhysicsStep passes the fixed step).
    void Step(float dt);

  private:
    engine::Vec3 CameraFocus() const;

    ConductorLookAtTarget _lookAtTarget = ConductorLookAtTarget::NONE;
    engine::Handle<engine::SceneObject> _lookAtTargetTransform;
    bool _targetIsCamera = false;
    engine::Vec3 LookAtTarget{0.0f, 0.0f, 0.0f};
    float _weight = 0.0f;
    engine::Quat _headRest{1.0f, 0.0f, 0.0f, 0.0f};
    bool _restTaken = false;
};
