// The lamps of a car template: two front turn lamps that become siren lights, and two brake lamps at the
// back. All are small white meshes under one shared unlit material, coloured lamp by lamp through
// property blocks, and lifted just above the body so the camera overhead always sees them.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "traffic/content/CarCatalog.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine
namespace BriskoTools {
class BriskoCar_LightIndicators;
}
class BriskoCar_BrakeLights;

class CarLamps {
  public:
    static constexpr engine::Color kBrakeRed{1.0f, 0.08f, 0.05f, 1.0f};
    // Above the highest point of the body or the tyres.
    static constexpr float kLift = 0.02f;

    // Flat, facing up.
    static std::shared_ptr<engine::Mesh> TurnLamp();
    static std::shared_ptr<engine::Mesh> SirenLamp();
    static std::shared_ptr<engine::Mesh> BrakeLamp();
    static std::shared_ptr<engine::Material> LampMaterial();

    // The ghost, the chicken and the reindeer carry no lamps.
    static bool HasLamps(BriskoTools::VehicleTypeFlag flag);
    // Hangs the four lamps on body and wires them into the light parts; bodyTop is the top of the body's
    // look, in its own space. A kind without lamps gets its light parts switched off instead.
    static void Attach(engine::World& world, engine::SceneObject& body, const CarCatalog::Entry& entry,
                       float bodyTop, BriskoTools::BriskoCar_LightIndicators& lights,
                       BriskoCar_BrakeLights& brakes);
};
