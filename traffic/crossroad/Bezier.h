// Quadratic and cubic Bezier curve maths on vectors; no state.
#pragma once
#include "engine/math/Math.h"

class Bezier {
public:
    // t clamped to [0, 1].
    static engine::Vec3 GetPoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t);
    // t not clamped.
    static engine::Vec3 GetFirstDerivative(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                           float t);
    // t clamped to [0, 1]. Inline: the lane followers evaluate it many times a frame.
    static engine::Vec3 GetPoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                 const engine::Vec3& p3, float t) {
        t = engine::math::clamp01(t);
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }
    // t clamped to [0, 1].
    static engine::Vec3 GetFirstDerivative(const engine::Vec3& p0, const engine::Vec3& p1,
                                           const engine::Vec3& p2, const engine::Vec3& p3, float t) {
        t = engine::math::clamp01(t);
        const float u = 1.0f - t;
        return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
    }

    static engine::Vec3 Vector3Multiply(float constant, const engine::Vec3& v) { return v * constant; }
    static engine::Vec3 Vector3Multiply(const engine::Vec3& v, float constant) { return v * constant; }
    static engine::Vec3 Vector3Add4(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                                    const engine::Vec3& d) {
        return a + b + c + d;
    }
};
