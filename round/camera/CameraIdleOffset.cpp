/*
 * While enabled, drifts this node's local position towards a random offset within
 * idleOffsetLimits, redrawn after a random wait of one to two seconds.
 */
#include "round/camera/CameraIdleOffset.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void CameraIdleOffset::onPhysicsStep() {
    if (!_isEnabled) return;
    const float dt = engine::Time::delta();
    _idleTimer += dt;
    // The first wait is the field's initial 1 second, during which the target is still the zero
    // offset.
    if (_idleTimer > _idleTimerMAX) {
        auto& r = engine::Random::shared();
        _idleTimer = 0.0f;
        _idleTimerMAX = r.rangeF(1.0f, 2.0f);
        const float y = r.rangeF(-idleOffsetLimits.y, idleOffsetLimits.y);
        const float x = r.rangeF(-idleOffsetLimits.x, idleOffsetLimits.x);
        const float z = r.rangeF(-idleOffsetLimits.z, idleOffsetLimits.z);
        _idleTargetOffset = engine::Vec3(x, y, z);
    }
    transform().setLocalPosition(
        engine::math::slerp(transform().localPosition(), _idleTargetOffset, dt * idleSmoothSpeed));
}
