/*
 * Evaluates a quadratic Bezier curve and its slope; p0 and p2 are the ends, p1 pulls the curve
 * between them.
 */
#include "traffic/crossroad/Bezier.h"

using engine::Vec3;

Vec3 Bezier::GetPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t) {
    t = engine::math::clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vec3 Bezier::GetFirstDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}
