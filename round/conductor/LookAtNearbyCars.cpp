/*
 * Each physics step settles on a target, eases the look point toward it and eases a weight toward
 * how far the head should follow; the late frame then turns the head by those two values. While
 * the game is playing, a car is sought on each step whose mode is not CAR. A car that leaves the
 * view ahead or goes beyond lookDistance hands over to the camera, which lets the search start
 * again on the next step.
 */
#include "round/conductor/LookAtNearbyCars.h"

#include <algorithm>
#include <cmath>

#include "core/GameState.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "round/GameMode_Zorvik.h"
#include "traffic/VehicleManager.h"

using engine::Vec3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

Vec3 LookAtNearbyCars::CameraFocus() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return Vec3(0.0f, 30.0f, 0.0f);
    return cam->transform().position();
}

void LookAtNearbyCars::LookAtCamera() {
    _lookAtTarget = ConductorLookAtTarget::CAMERA;
    _lookAtTargetTransform = {};
    _targetIsCamera = true;
}

void LookAtNearbyCars::ResetLookAt() {
    _lookAtTarget = ConductorLookAtTarget::NONE;
    _lookAtTargetTransform = {};
    _targetIsCamera = false;
}

// Unlike ResetLookAt this leaves the mode alone: a mode still at CAR keeps Step from searching for
// another car, and with no target the weight eases to 0.
void LookAtNearbyCars::LookAtNothing() {
    _lookAtTargetTransform = {};
    _targetIsCamera = false;
}

// When no car is found the present mode and target stay, so a look at the camera goes on until a
// car turns up.
void LookAtNearbyCars::LookAtCar() {
    const engine::SceneObject* from = Parent.get();
    VehicleManager* registry = VehicleManager::Instance();
    if (!from || !registry) return;
    if (engine::SceneObject* car = registry->GetClosestCarInfrontOfTransform(*from, lookDistance)) {
        _lookAtTarget = ConductorLookAtTarget::CAR;
        _lookAtTargetTransform = *car;
        _targetIsCamera = false;
    }
}

void LookAtNearbyCars::onFirstFrame() {
    // The look point starts ahead of his face, so the first car he picks is ahead of it too.
    const engine::Transform& t = transform();
    LookAtTarget = t.position() + t.forward() * kStartAhead + Vec3(0.0f, kStartHeight, 0.0f);
}

void LookAtNearbyCars::onPhysicsStep() { Step(engine::Time::fixedStep()); }

void LookAtNearbyCars::Step(float dt) {
    const GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    if (mode && mode->gameState == BriskoTools::GameState::GS_PLAYING && _lookAtTarget != ConductorLookAtTarget::CAR) LookAtCar();
    const engine::SceneObject* car = _lookAtTargetTransform.get();
    const bool hasTarget = _targetIsCamera || car;
    if (hasTarget) {
        const Vec3 goal = _targetIsCamera ? CameraFocus() : car->transform().position();
        // The gaze drifts to the camera at a quarter of the speed: with lookSpeed 3 and a step of
        // 0.02 s the point covers 6% of the gap to a car, but 1.5% of the gap to the camera.
        const float s = _lookAtTarget == ConductorLookAtTarget::CAMERA ? lookSpeed * kCameraSpeedFactor : lookSpeed;
        LookAtTarget = glm::mix(LookAtTarget, goal, Clamp01(dt * s));
        if (_lookAtTarget == ConductorLookAtTarget::CAR && car) {
            const engine::Transform& own = transform();
            const Vec3 to = LookAtTarget - own.position();
            const float len = glm::length(to);
            // The angle is tested on the eased point, not on the car itself, and 0.1 lets it swing
            // to about 84 degrees off forward. A point on top of him has no direction and counts
            // as straight ahead.
            const float dot = len > 0.00001f ? glm::dot(to / len, own.forward()) : 1.0f;
            const engine::SceneObject* from = Parent.get();
            const float dist = from ? glm::length(car->transform().position() - from->transform().position()) : 0.0f;
            if (dot < kAheadDot || dist > lookDistance) LookAtCamera();
        }
    }
    // The mode is read again after the checks above, so a handover to the camera already pulls the
    // weight toward 1 in this step.
    const float w = _lookAtTarget == ConductorLookAtTarget::CAMERA ? 1.0f : (hasTarget ? kCarWeight : 0.0f);
    _weight = glm::mix(_weight, w, Clamp01(dt * lookSpeed));
}

// The head solver: after the animation has posed the head, turn it toward the point by the weight.
void LookAtNearbyCars::onLateFrame() {
    engine::SceneObject* h = head.get();
    if (!h || _weight <= 0.0001f) return;
    engine::Transform& t = h->transform();
    const engine::Transform* parent = t.parent();
    if (!parent) return;
    const Vec3 local = parent->toLocalDir(LookAtTarget - t.position());
    if (glm::length(local) < 0.00001f) return;
    // The cut-off of 0.2 below covers directions within about 11.5 degrees of the vertical, where
    // a tiny sideways shift would swing the yaw wildly.
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    // Straight above (the camera) has no direction to turn to: he only looks up.
    const float yaw = flat < 0.2f * glm::length(local)
                          ? 0.0f
                          : std::clamp(glm::degrees(std::atan2(local.x, local.z)), -kMaxYaw, kMaxYaw);
    // Negated, so a point above gives a negative pitch: as far up as away is -45 degrees, held to
    // -35.
    const float pitch = std::clamp(-glm::degrees(std::atan2(local.y, flat)), -kMaxPitch, kMaxPitch);
    const engine::Quat look = engine::math::euler(Vec3(pitch, yaw, 0.0f));
    // The turn is added to the pose the head has now, in its parent's axes. It relies on the
    // animation posing the head afresh each frame; otherwise the turns would pile up.
    t.setLocalRotation(glm::slerp(t.localRotation(), look * t.localRotation(), _weight));
}
