/*
 * Sets the yaw from a sine of the time since enabling, replacing the whole local rotation every
 * frame.
 */
#include "core/components/IdleRotator.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void IdleRotator::onFrame() {
    _currentUnitTimer += engine::Time::delta();
    transform().setLocalRotation(
        engine::math::euler(engine::Vec3(0.0f, std::sin(_currentUnitTimer * speed) * maxAngle, 0.0f)));
}
