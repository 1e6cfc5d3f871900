// The vehicles that only emergencies bring: big rigs, police cars and robbers, two racers, a herd of
// bulls and their farmer, a giant monster, a flying saucer and food on wheels; built on the ordinary
// car template with their own low-poly looks, and each carrying the actors that animate it. The
// chicken and the ghost of the ordinary catalogue get their hopping and bobbing here too.
#pragma once
#include <vector>

#include "engine/scene/World.h"
#include "traffic/content/CarCatalog.h"

class EmergencyVehicles {
  public:
    static constexpr const char* kFootprintTemplate = "Fx_Footprint";
    // How long a footprint stays on the road.
    static constexpr float kFootprintSeconds = 2.5f;

    // The kinds and their sizes, in spawn-list order.
    static const std::vector<CarCatalog::Entry>& All();
    // Registers the templates not yet in this world, after the ordinary car templates.
    static void RegisterAll(engine::World& world);
};
