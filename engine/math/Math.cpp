/*
 * Supplies scalar, vector and quaternion helpers for blending, stepping towards a target,
 * measuring angles and building rotations. Public angles are in degrees except for the vector
 * rotateTowards, which takes radians. Vector turns go through unit directions and treat length
 * separately, and quaternion turns go through slerpUnclamped. Degenerate input such as zero
 * vectors, opposite directions or equal rotations is caught before it reaches a division or a
 * normalise.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

Color Color::lerp(const Color& from, const Color& to, float t) {
    t = math::clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace math {
namespace {

int toIntOrMin(float v) {
    return checkedCast<int>(v, INT_MIN);
}

float sqrLen(const Vec3& v) {
    return glm::dot(v, v);
}

// Any axis at right angles to dir, for turning through exactly opposite vectors.
Vec3 perpendicularAxis(const Vec3& dir) {
    Vec3 axis = glm::cross(dir, kRight);
    // dir lies almost along kRight, so the cross product is too short to normalise and kUp serves
    // instead.
    if (sqrLen(axis) < 1e-12f) axis = glm::cross(dir, kUp);
    return glm::normalize(axis);
}

Quat radiansAbout(float radians, const Vec3& unitAxis) {
    float s = std::sin(radians * 0.5f);
    return Quat(std::cos(radians * 0.5f), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// Turns unit dir by radians in the plane it shares with unit toward.
Vec3 turn(const Vec3& dir, const Vec3& toward, float radians) {
    Vec3 axis = glm::cross(dir, toward);
    // Parallel vectors share no single plane, so any perpendicular axis will do.
    axis = sqrLen(axis) < 1e-12f ? perpendicularAxis(dir) : glm::normalize(axis);
    return radiansAbout(radians, axis) * dir;
}

float unitAngle(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

float degrees0To360(float radians) {
    // fmod keeps the sign of its input, so -90 comes through negative and is lifted to 270.
    float d = std::fmod(radians * kRadToDeg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle rounds up to 360 when wrapped; also folds -0 into 0.
    return d >= 360.0f || d == 0.0f ? 0.0f : d;
}

}  // namespace

// Moves like a critically damped spring. The caller must keep velocity between calls, since it is
// both read and updated.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): a smoothTime of 0.5 and dt of 0.1 give x = 0.4 and e = 0.670.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step passed the target: from 0 towards 10, a result of 10.2 snaps to 10 and
    // stops.
    if ((target > current) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Equal ends would divide by zero. Reversed ends work: 2.5 between 10 and 0 gives 0.75.
float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// Lands exactly on the target when within reach. A negative maxDelta steps away from it.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// The result takes the sign of a: -7 by 3 gives -1, where wrap gives 2.
float remainder(float a, float b) {
    return std::fmod(a, b);
}

float wrap(float t, float len) {
    float r = t - std::floor(t / len) * len;
    // A tiny negative t can round up to len itself, which lies outside the range. len must be
    // above zero.
    return r >= len ? 0.0f : r;
}

int roundToInt(float v) {
    return roundHalfEven(v);
}
int roundHalfEven(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return toIntOrMin(std::nearbyint(v));
}


Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float d = glm::length(delta);
    // The zero check prevents a division by zero when maxDistance is negative.
    if (d <= maxDistance || d == 0.0f) return target;
    return current + delta / d * maxDistance;
}


Vec3 project(const Vec3& v, const Vec3& onNormal) {
    float n2 = sqrLen(onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives (3, 0, 0).
    return n2 < 1e-15f ? Vec3(0.0f) : onNormal * (glm::dot(v, onNormal) / n2);
}

float angleDeg(const Vec3& a, const Vec3& b) {
    float denom = sqrLen(a) * sqrLen(b);
    if (denom < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / std::sqrt(denom), -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngleDeg(const Vec3& a, const Vec3& b, const Vec3& axis) {
    return angleDeg(a, b) * (glm::dot(axis, glm::cross(a, b)) >= 0.0f ? 1.0f : -1.0f);
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 1e-5f || lb <= 1e-5f) return lerpUnclamped(a, b, t);
    Vec3 da = a / la, db = b / lb;
    // Direction and length blend separately: halfway between lengths 2 and 4 at right angles is 45
    // degrees with length 3.
    return turn(da, db, unitAngle(da, db) * t) * lerpUnclamped(la, lb, t);
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLength) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc <= 1e-5f || lt <= 1e-5f) return moveTowards(current, target, maxLength);
    Vec3 dc = current / lc, dt = target / lt;
    float angle = unitAngle(dc, dt);
    Vec3 dir = maxRadians >= angle ? dt : turn(dc, dt, maxRadians);
    return dir * moveTowards(lc, lt, maxLength);
}

Quat axisAngle(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len <= 1e-5f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return radiansAbout(degrees * kDegToRad, axis / len);
}

Quat euler(const Vec3& degrees) {
    // The rightmost factor acts first: z, then x, then y. eulerAngles undoes exactly this order,
    // so the two must change together.
    return axisAngle(degrees.y, kUp) * axisAngle(degrees.x, kRight) * axisAngle(degrees.z, kForward);
}

Vec3 eulerAngles(const Quat& q) {
    // glm indexes [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];
    // With x at plus or minus 90 degrees, y and z turn about the same line, so the whole turn goes
    // into y and z reads 0.
    if (std::fabs(m12) > 0.999999f) {
        float x = m12 < 0.0f ? kPi * 0.5f : -kPi * 0.5f;
        return {degrees0To360(x), degrees0To360(std::atan2(-m[0][2], m[0][0])), 0.0f};
    }
    return {degrees0To360(std::asin(-m12)), degrees0To360(std::atan2(m[2][0], m[2][2])),
            degrees0To360(std::atan2(m[0][1], m[1][1]))};
}

Quat fromTo(const Vec3& from, const Vec3& to) {
    Vec3 a = normalized(from), b = normalized(to);
    if (sqrLen(a) == 0.0f || sqrLen(b) == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // For opposite vectors the cross product vanishes, so a half turn about any perpendicular axis
    // is used.
    if (d <= -1.0f + 1e-6f) return radiansAbout(kPi, perpendicularAxis(a));
    Vec3 c = glm::cross(a, b);
    // Half-way quaternion: normalising (a x b, 1 + a.b) halves the angle.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat looking(const Vec3& forward, const Vec3& up) {
    // A broken vector must not spread NaN into every transform below it.
    auto finiteVec = [](const Vec3& v) { return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v)); };
    const bool finite = finiteVec(forward) && finiteVec(up);
    Vec3 f = finite ? normalized(forward) : Vec3(0.0f);
    if (sqrLen(f) == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 r = glm::cross(normalized(up), f);
    // up runs along forward and cannot fix the roll, so the plain turn from kForward is taken.
    if (sqrLen(r) < 1e-10f) return fromTo(kForward, f);
    r = glm::normalize(r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
    float d = glm::dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    Quat to = d < 0.0f ? -b : b;
    d = std::fabs(d);
    // Near-identical rotations: sin(theta) would divide by almost zero.
    if (d > 0.9995f) return glm::normalize(a * (1.0f - t) + to * t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + to * (std::sin(t * theta) / s));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleDeg(from, to);
    // Avoids dividing by zero below. With 90 degrees to go and a maxDegrees of 30, t is one third.
    if (angle == 0.0f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float angleDeg(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(a, b));
    // Rotations less than about 0.16 degrees apart count as equal, which makes rotateTowards snap
    // to its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace math
}  // namespace engine
