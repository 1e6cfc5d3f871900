// Vector, quaternion and scalar helpers for gameplay code: left-handed, Y up, degrees at every call.
#pragma once
#include <cmath>
#include <concepts>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    // t is clamped to [0, 1]; the channels themselves never are.
    static Color lerp(const Color& from, const Color& to, float t);
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// World axes: y up, +z forward (the top of the screen seen from above), +x right.
inline const Vec3 kRight(1.0f, 0.0f, 0.0f);
inline const Vec3 kUp(0.0f, 1.0f, 0.0f);
inline const Vec3 kForward(0.0f, 0.0f, 1.0f);

// Critically damped spring towards target, velocity carried between calls; it snaps to the target
// instead of overshooting it.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// The small ones are inline: the cars call them many times a frame.
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// 0 when a == b; otherwise clamped to [0, 1].
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// sign(0) is +1.
float sign(float v);
// fmodf: keeps the sign of a.
float remainder(float a, float b);
// In [0, len) for len > 0, also for negative t.
float wrap(float t, float len);

// The one float-to-integer conversion: truncates toward zero; NaN, infinities and values outside
// Int's range give fallback instead of undefined behaviour.
template <std::integral Int>
Int checkedCast(double v, Int fallback) {
    // 2^digits is exact in a double, so the bounds are too; the negated test sends NaN to the fallback.
    const double top = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const bool inRange = std::numeric_limits<Int>::is_signed ? (v >= -top && v < top) : (v > -1.0 && v < top);
    return inRange ? static_cast<Int>(v) : fallback;
}

// NaN, infinities and values outside int range give INT32_MIN.
inline int ceilToInt(float v) { return checkedCast<int>(std::ceil(v), std::numeric_limits<int>::min()); }
inline int floorToInt(float v) { return checkedCast<int>(std::floor(v), std::numeric_limits<int>::min()); }
int roundToInt(float v);  // half to even
int roundHalfEven(float v);

inline Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Zero when the length is 1e-5 or less.
inline Vec3 normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(b - a); }
Vec3 project(const Vec3& v, const Vec3& onNormal);
float angleDeg(const Vec3& a, const Vec3& b);
// Positive when a turns to b clockwise looking down axis (e.g. +z to +x about +y).
float signedAngleDeg(const Vec3& a, const Vec3& b, const Vec3& axis);
// Interpolates direction by angle and length linearly; t clamped.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLength);

// Euler angles in degrees: roll about z, then pitch about x, then yaw about y.
Quat euler(const Vec3& degrees);
// Each angle in [0, 360); at gimbal lock z is 0 and y carries the whole turn.
Vec3 eulerAngles(const Quat& q);
Quat axisAngle(float degrees, const Vec3& axis);
Quat fromTo(const Vec3& from, const Vec3& to);
Quat looking(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
Quat lerp(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angleDeg(const Quat& a, const Quat& b);

}  // namespace math
}  // namespace engine
