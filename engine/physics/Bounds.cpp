/*
 * Builds, tests and grows axis-aligned boxes, relying on min being no greater than max on each
 * axis.
 */
#include "engine/physics/Bounds.h"

namespace engine {

// glm::abs keeps the corners in order for a negative size: centre 0 and size -4 on x give -2 to 2.
Bounds Bounds::fromCentreSize(const Vec3& centre, const Vec3& size) {
    const Vec3 half = glm::abs(size) * 0.5f;
    return Bounds{centre - half, centre + half};
}

bool Bounds::contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Bounds::intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
}

// A point inside the box comes back unchanged.
Vec3 Bounds::closestPoint(const Vec3& p) const {
    return glm::clamp(p, min, max);
}

void Bounds::encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& other) {
    encapsulate(other.min);
    encapsulate(other.max);
}

}  // namespace engine
