/*
 * Steps between the crossroad's four sides by wrapping arithmetic, and gives each side's name as
 * text.
 */
#include "traffic/crossroad/CardinalDirection.h"

namespace BriskoTools {

CardinalDirection OffsetDirection(CardinalDirection dir, int offset) {
    // The remainder keeps its sign: North with offset -1 gives -1, and adding 4 makes it 3, West.
    int d = (static_cast<int>(dir) + offset % kCardinalDirectionCount) % kCardinalDirectionCount;
    if (d < 0) d += kCardinalDirectionCount;
    return static_cast<CardinalDirection>(d);
}

std::string_view ToString(CardinalDirection dir) {
    switch (dir) {
        case CardinalDirection::CD_North: return "CD_North";
        case CardinalDirection::CD_East: return "CD_East";
        case CardinalDirection::CD_South: return "CD_South";
        case CardinalDirection::CD_West: return "CD_West";
    }
    return "CD_Unknown";
}

}  // namespace BriskoTools
