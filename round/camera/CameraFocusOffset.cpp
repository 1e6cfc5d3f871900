/*
 * Eases this node's local position towards a focus point and the main camera's orthographic size
 * towards a target, closing a capped share of the gap on each physics step. Apart from
 * ForceSetOrthographicScaleMultiplier, the setters only store targets and speeds, and
 * onPhysicsStep does the moving. Target sizes are multiples of the size the camera has on the
 * first frame, so the setters need onFirstFrame to have run.
 */
#include "round/camera/CameraFocusOffset.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {
// With dt 0.02 and rate 4 a step covers 0.08 of the gap; the cap at 1 keeps a long step from
// overshooting the target.
float share(float dt, float rate) { return std::clamp(dt * rate, 0.0f, 1.0f); }
}  // namespace

void CameraFocusOffset::onFirstFrame() {
    orthographicCam = engine::Handle<engine::Camera>(engine::Camera::main());
    if (orthographicCam) defaultOrthographicSize = targetOrthographicSize = orthographicCam->orthographicSize();
    if (engine::SceneObject* parent = object().parent()) rootTransform = engine::Handle<engine::SceneObject>(*parent);
    _useLinearZoom = false;
    if (!openingCloseUp) return;
    targetLocalPosition = kOpeningTarget;
    targetOrthographicSize = defaultOrthographicSize * kOpeningSizeMultiplier;
    _focusSpeed = focusSpeed * kOpeningSpeedMultiplier;
}

void CameraFocusOffset::SetTargetPosition(const engine::Vec3& worldPos, bool restrictFocus) {
    const engine::Vec3 from = rootTransform ? rootTransform->transform().position() : engine::Vec3(0.0f);
    // Undoes the node's world rotation, so the offset is measured along the rig's own axes before
    // it is clamped. Without a parent the offset counts from the world origin.
    engine::Vec3 d = glm::inverse(transform().rotation()) * (worldPos - from);
    if (restrictFocus) {
        d.x = std::clamp(d.x, -kFocusLimit, kFocusLimit);
        d.z = std::clamp(d.z, -kFocusLimit, kFocusLimit);
    }
    // Height is dropped, so focusing only slides the rig over the ground: a restricted offset of
    // (5, 1, -3) ends as (2, 0, -2).
    targetLocalPosition = engine::Vec3(d.x, 0.0f, d.z);
    targetOrthographicSize = defaultOrthographicSize * zoomedOrthographicSizeMultiplier;
    _focusSpeed = focusSpeed * kFocusSpeedMultiplier;
}

void CameraFocusOffset::SetTargetPositionWithOptions(const engine::Vec3& focusPoint, float zoomMultiplier,
                                                     float speedMultiplier) {
    // The point is taken as local already, with no conversion from world space, and the limit
    // applies on every call.
    targetLocalPosition = engine::Vec3(std::clamp(focusPoint.x, -kFocusLimit, kFocusLimit), 0.0f,
                                       std::clamp(focusPoint.z, -kFocusLimit, kFocusLimit));
    targetOrthographicSize = defaultOrthographicSize * zoomMultiplier;
    _focusSpeed = focusSpeed * speedMultiplier;
}

void CameraFocusOffset::Reset() {
    targetOrthographicSize = defaultOrthographicSize;
    _useLinearZoom = false;
    targetLocalPosition = engine::Vec3(0.0f);
}

void CameraFocusOffset::TriggerLinearZoom(float targetSizeMultiplier, float duration) {
    _useLinearZoom = true;
    _linearTimer = 0.0f;
    _linearTimerTarget = duration;
    // Starting from the size now on screen keeps a zoom begun in the middle of an ease from
    // jumping.
    _initialLinearOrthoSize = orthographicCam ? orthographicCam->orthographicSize() : defaultOrthographicSize;
    // The ordinary ease gets the same target, so it holds this size once the timed zoom is over.
    _targetLinearOrthoSize = targetOrthographicSize = defaultOrthographicSize * targetSizeMultiplier;
}

void CameraFocusOffset::ForceSetOrthographicScaleMultiplier(float target) {
    targetOrthographicSize = defaultOrthographicSize * target;
    if (orthographicCam) orthographicCam->setOrthographicSize(targetOrthographicSize);
}

float CameraFocusOffset::LandscapeMultiplier() const {
    return landscapeCameraOffset ? landscapeCameraOffset->GetOrthoMultiplier() : 1.0f;
}

void CameraFocusOffset::StepSize(float dt) {
    if (!orthographicCam) return;
    const float l = LandscapeMultiplier();
    const float size = orthographicCam->orthographicSize();
    if (!_useLinearZoom) {
        // The landscape factor is applied on each step, so a turn in mid-ease is picked up: a
        // target of 16 with a factor of 0.6 eases to 9.6.
        orthographicCam->setOrthographicSize(size + (targetOrthographicSize * l - size) * share(dt, _focusSpeed));
        return;
    }
    _linearTimer += dt;
    if (_linearTimer >= _linearTimerTarget) {
        _linearTimer = _linearTimerTarget;
        // Only later steps go back to easing; this one still runs on below and lands on the final
        // size.
        _useLinearZoom = false;
    }
    // A duration of zero or less counts as finished, which also avoids dividing by zero.
    const float t = _linearTimerTarget > 0.0f ? std::clamp(_linearTimer / _linearTimerTarget, 0.0f, 1.0f) : 1.0f;
    const float progress = linearZoomSpeedCurve.keyCount() == 0 ? t : linearZoomSpeedCurve.evaluate(t);
    orthographicCam->setOrthographicSize(_initialLinearOrthoSize + (_targetLinearOrthoSize * l - _initialLinearOrthoSize) *
                                                                       std::clamp(progress, 0.0f, 1.0f));
}

void CameraFocusOffset::onPhysicsStep() {
    const float dt = engine::Time::unscaledDelta();
    StepSize(dt);
    const engine::Vec3 p = transform().localPosition();
    transform().setLocalPosition(p + (targetLocalPosition - p) * share(dt, _focusSpeed));
}
