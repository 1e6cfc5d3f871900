// Builds the crossroad as scene objects: four roads with their lanes and markers, and the centre box.
#pragma once
#include "engine/scene/World.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"

class CrossroadBuilder {
public:
    // A root object "Crossroad" under the game's world root when there is one, else at the scene
    // root, holding the road group; the roads "NorthRoad" ... "WestRoad" (each with its markers and
    // its five lane objects, named as the road's lane fields) and "Centre" with the centre box.
    // Everything is configured before its first lifecycle pass.
    static BriskoTools::CrossroadTrackGroup& Build(engine::World& world,
                                                   const CrossroadLayout& layout = CrossroadLayout());
};
