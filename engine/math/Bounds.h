// An axis-aligned box: the extent of visuals and colliders, and what cameras cull with.
#pragma once
#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    static Bounds fromCenterSize(const Vec3& center, const Vec3& size);

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& other) const;
    Vec3 closestPoint(const Vec3& p) const { return glm::clamp(p, min, max); }
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& other);
    // The box around this box after the matrix (rotations grow it, as boxes do).
    Bounds transformed(const Mat4& m) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
