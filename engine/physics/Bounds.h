// An axis-aligned box in world or local space, as colliders and bodies report their extent.
#pragma once
#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    static Bounds fromCentreSize(const Vec3& centre, const Vec3& size);
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // Points on the faces count as inside.
    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& other) const;
    Vec3 closestPoint(const Vec3& p) const;
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& other);
};

}  // namespace engine
