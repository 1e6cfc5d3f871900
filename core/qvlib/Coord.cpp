/*
 * Rounds float positions onto the integer grid and measures the gap between two cells; (0,0,0) to
 * (1,1,0) gives Distancef 1.414, Distance 1 and ManhattanDistance 2.
 */
#include "core/qvlib/Coord.h"

#include <cmath>
#include <cstdlib>

namespace QvLib {

Coord::Coord(float x_, float y_, float z_)
    : x(engine::math::roundHalfEven(x_)), y(engine::math::roundHalfEven(y_)), z(engine::math::roundHalfEven(z_)) {}

float Coord::Distancef(Coord a, Coord b) {
    // Widened to double before subtracting, so distant coordinates cannot overflow int.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

int Coord::Distance(Coord a, Coord b) { return engine::math::roundHalfEven(Distancef(a, b)); }

int Coord::ManhattanDistance(Coord a, Coord b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

}  // namespace QvLib
