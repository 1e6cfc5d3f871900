// Templates of thrown figures: the conductor's ragdoll (every item visual on it, dressed when thrown)
// and the drivers thrown out of crashed cars, all on the conductor's figure with a body per part and
// six-axis joints between them.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/Costume.h"

class RagdollController_Conductor;

class RagdollTemplates {
  public:
    static constexpr const char* kConductor = "Ragdoll_Conductor";

    // A ragdoll template of the figure; with costumes, it carries their item visuals and a CostumeSetter.
    static RagdollController_Conductor& Register(engine::World& world, const std::string& name,
                                                 const ConductorFigure::Look& look,
                                                 const std::vector<CostumeRef>* costumes);
    // The drivers' ragdolls (a few looks, and a ballerina's), wired into every car template's collision.
    static void RegisterDrivers(engine::World& world);
    static std::vector<RagdollController_Conductor*> Drivers(engine::World& world);
    static std::vector<RagdollController_Conductor*> BallerinaDrivers(engine::World& world);
};
