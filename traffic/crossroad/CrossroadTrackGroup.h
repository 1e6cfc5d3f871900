// The crossroad's four roads, listed by direction so that entry d is the road on side d.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/crossroad/CardinalDirection.h"

class Zorvik_Road;

namespace BriskoTools {

class CrossroadTrackGroup : public engine::Component {
public:
    engine::Handle<Zorvik_Road> NorthRoad;
    engine::Handle<Zorvik_Road> EastRoad;
    engine::Handle<Zorvik_Road> SouthRoad;
    engine::Handle<Zorvik_Road> WestRoad;

    // Built on the first frame, North, East, South, West.
    std::vector<engine::Handle<Zorvik_Road>> roads;

    void onFirstFrame() override;

    // nullptr before the first frame, for a direction outside 0-3 or a destroyed road.
    Zorvik_Road* GetRoad(CardinalDirection d) const;
    Zorvik_Road* GetLeftRoadFromDirection(CardinalDirection d) const;
    Zorvik_Road* GetOppositeRoadFromDirection(CardinalDirection d) const;
    Zorvik_Road* GetRightRoadFromDirection(CardinalDirection d) const;
    static CardinalDirection GetDirectionWithOffset(CardinalDirection dir, int offset);
};

}  // namespace BriskoTools
