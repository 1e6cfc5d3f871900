/*
 * Finds a road by its side of the crossroad, or by its place relative to a given side, with every
 * lookup ending in GetRoad's bounds check.
 */
#include "traffic/crossroad/CrossroadTrackGroup.h"

#include "traffic/crossroad/Zorvik_Road.h"

namespace BriskoTools {

// GetRoad indexes this list by direction value, so the order must stay North 0, East 1, South 2,
// West 3.
void CrossroadTrackGroup::onFirstFrame() { roads = {NorthRoad, EastRoad, SouthRoad, WestRoad}; }

Zorvik_Road* CrossroadTrackGroup::GetRoad(CardinalDirection d) const {
    const int i = static_cast<int>(d);
    if (i < 0 || static_cast<size_t>(i) >= roads.size()) return nullptr;
    return roads[static_cast<size_t>(i)].get();
}

Zorvik_Road* CrossroadTrackGroup::GetLeftRoadFromDirection(CardinalDirection d) const {
    return GetRoad(GetDirectionWithOffset(d, 1));
}

Zorvik_Road* CrossroadTrackGroup::GetOppositeRoadFromDirection(CardinalDirection d) const {
    return GetRoad(GetDirectionWithOffset(d, 2));
}

Zorvik_Road* CrossroadTrackGroup::GetRightRoadFromDirection(CardinalDirection d) const {
    return GetRoad(GetDirectionWithOffset(d, 3));
}

CardinalDirection CrossroadTrackGroup::GetDirectionWithOffset(CardinalDirection dir, int offset) {
    return OffsetDirection(dir, offset);
}

}  // namespace BriskoTools
