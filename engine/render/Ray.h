// A half-line from a point along a unit direction: what a camera casts through a screen point.
#pragma once
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
