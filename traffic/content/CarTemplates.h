// The car templates of the crossroad, one per vehicle kind: a physics body on the root with child box
// colliders that point back to the car, four wheels with suspension (the back ones drive and leave skid
// trails, the front ones steer), the visible body, turn and brake lamps, music notes, the kind's sounds
// and every car part wired.
#pragma once
#include "engine/scene/World.h"
#include "traffic/content/CarCatalog.h"
#include "traffic/VehicleTypeFlag.h"

namespace BriskoTools {
class BriskoCar_Root;
}

class CarTemplates {
public:
    // Registers the templates not yet in this world.
    static void RegisterAll(engine::World& world);
    // The template's car; nullptr when it is not registered.
    static BriskoTools::BriskoCar_Root* Find(engine::World& world, BriskoTools::VehicleTypeFlag flag);
    static engine::SceneObject& Register(engine::World& world, const CarCatalog::Entry& entry);
};
