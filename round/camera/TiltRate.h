// The rotation rate the camera tilters read: the gyroscope's, or the arrow keys' stand-in for one on a
// machine without a sensor, and nothing while the tilt setting is off.
#pragma once
#include "engine/math/Math.h"

namespace TiltRate {

// The rate the arrow keys stand for, in radians per second.
inline constexpr float kKeyRate = 2.0f;

engine::Vec3 Read();

}  // namespace TiltRate
