// The crash and driving content that every car template carries beside its body: hit, smoke and
// explosion particles, the loose parts it breaks into (its wheels and a few body panels in its paint),
// the crash and skid sounds and how hard a hit must be to kill it.
#pragma once
#include "engine/scene/World.h"
#include "traffic/content/CarCatalog.h"

class CarTemplateContent {
  public:
    // Contact speed above which a hit is hard: a released car at full speed kills what it hits, cars
    // bumping while they creep do not.
    static constexpr float kDefensivePower = 12.0f;

    // Registers the particle templates and fills every car template of the catalogue; a template that
    // already has its panels is left as it is.
    static void Apply(engine::World& world);
    // The same for one template outside the catalogue (the emergency vehicles).
    static void Fill(engine::World& world, engine::SceneObject& templ, const CarCatalog::Entry& kind);
};
