/*
 * Builds, tests, grows and transforms axis-aligned boxes, with faces counted as inside, so boxes
 * that merely touch intersect.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::fromCenterSize(const Vec3& center, const Vec3& size) {
    // The absolute value keeps min at or below max for a negative size.
    Vec3 half = glm::abs(size) * 0.5f;
    return Bounds{center - half, center + half};
}

bool Bounds::contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

bool Bounds::intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
}

// A default box is the point at the origin, so growing one keeps the origin inside.
void Bounds::encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::transformed(const Mat4& m) const {
    // Centre and half-size through the matrix: the absolute matrix spreads the extents over the axes.
    Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    // For half-sizes of 1 turned 45 degrees about z, x and y each become 0.707 + 0.707 = 1.414.
    Vec3 e = extents();
    Vec3 half(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) half[row] += std::fabs(m[col][row]) * e[col];
    return Bounds{c - half, c + half};
}

}  // namespace engine
