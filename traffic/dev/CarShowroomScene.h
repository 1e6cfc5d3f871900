// A development scene, "Cars": every car kind parked in rows on the road surface under the game camera,
// to look at the templates from the game's own point of view.
#pragma once
#include "engine/scene/World.h"

class CarShowroomScene {
public:
    static constexpr const char* kName = "Cars";
    static void Build(engine::World& world);
    static void Register();
};
