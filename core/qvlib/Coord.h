// An integer grid coordinate; every conversion from floats rounds half to even.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/Math.h"

namespace QvLib {

struct Coord {
    std::int32_t x = 0, y = 0, z = 0;

    constexpr Coord() = default;
    constexpr Coord(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    Coord(float x_, float y_, float z_);
    // The second component becomes y and z is 0; GetXZ below is the one that pairs x with z.
    explicit Coord(const engine::Vec2& p) : Coord(p.x, p.y, 0.0f) {}
    explicit Coord(const engine::Vec3& p) : Coord(p.x, p.y, p.z) {}

    static const Coord Zero;

    // Float holds integers exactly only up to 2^24 in magnitude; larger coordinates may lose their
    // low digits.
    explicit operator engine::Vec2() const { return engine::Vec2(float(x), float(y)); }
    explicit operator engine::Vec3() const { return engine::Vec3(float(x), float(y), float(z)); }

    friend Coord operator+(Coord a, Coord b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Coord operator-(Coord a, Coord b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // Rounds instead of truncating as int division would: 7 / 2 gives 4, and 5 / 2 gives 2 because
    // the half goes to even.
    friend Coord operator/(Coord a, int n) { return a / static_cast<float>(n); }
    friend Coord operator/(Coord a, float f) { return Coord(float(a.x) / f, float(a.y) / f, float(a.z) / f); }
    friend bool operator==(Coord a, Coord b) = default;

    bool Equals(Coord o) const { return *this == o; }
    // Order does not matter to XOR, so (1,2,3) and (3,2,1) both hash to 0; equality must still
    // decide.
    std::size_t GetHashCode() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(x ^ y ^ z)); }

    static engine::Vec2 GetXZ(Coord c) { return engine::Vec2(float(c.x), float(c.z)); }
    static float Distancef(Coord a, Coord b);
    static int Distance(Coord a, Coord b);
    static int ManhattanDistance(Coord a, Coord b);
};

// Coord is incomplete inside its own body, so the constant is only declared there and gets its
// value here.
inline constexpr Coord Coord::Zero{0, 0, 0};

}  // namespace QvLib
