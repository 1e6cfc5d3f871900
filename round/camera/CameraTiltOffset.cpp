/*
 * Turns the rate from TiltRate into two eased offsets each frame and writes them as the node's
 * local rotation.
 */
#include "round/camera/CameraTiltOffset.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "round/camera/TiltRate.h"

namespace {
void step(float& current, float rate, float max, float dt) {
    const float target = rate < CameraTiltOffset::kThreshold ? max : -max;
    if (rate == CameraTiltOffset::kThreshold) return;
    // The share grows with the rate: 1 radian per second over 0.02 seconds covers 0.04 of the gap,
    // and a rate of 0 leaves the offset as it is.
    current += (target - current) * std::clamp(std::fabs(rate) * dt * CameraTiltOffset::kSpeed, 0.0f, 1.0f);
}
}  // namespace

void CameraTiltOffset::onFrame() { Tilt(TiltRate::Read(), engine::Time::delta()); }

void CameraTiltOffset::Tilt(const engine::Vec3& rate, float dt) {
    step(_currentyOffset, rate.y, _maxyOffset, dt);
    step(_currentxOffset, rate.x, _maxxOffset, dt);
    transform().setLocalRotation(engine::math::euler(engine::Vec3(_currentxOffset, _currentyOffset, 0.0f)));
}
