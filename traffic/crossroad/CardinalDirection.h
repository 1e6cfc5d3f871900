// A road's side of the crossroad, and its index in every list of roads.
#pragma once
#include <string_view>

namespace BriskoTools {

enum class CardinalDirection : int {
    CD_North = 0,
    CD_East = 1,
    CD_South = 2,
    CD_West = 3,
};

inline constexpr int kCardinalDirectionCount = 4;

// (dir + offset) mod 4, never negative.
CardinalDirection OffsetDirection(CardinalDirection dir, int offset);
std::string_view ToString(CardinalDirection dir);

}  // namespace BriskoTools
