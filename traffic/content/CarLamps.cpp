/*
 * Builds the lamp meshes and their material, and hangs four lamps on a car body. Meshes and
 * material are function-local statics, so cars share them and differ only in position and in the
 * colour set on each lamp's own visual. Attach works out the positions from the catalogue entry
 * and the body's top, creates the lamps disabled, and stores them in the indicator and brake light
 * parts passed in.
 */
#include "traffic/content/CarLamps.h"

#include <algorithm>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_LightIndicators.h"

using BriskoTools::VehicleTypeFlag;
using engine::Vec3;

namespace {

// From the body's edges to the lamps' centres.
constexpr float kTurnInsetX = 0.2f;
constexpr float kTurnInsetZ = 0.16f;
constexpr float kBrakeInsetX = 0.24f;
constexpr float kBrakeInsetZ = 0.1f;

// A bright face in a dark rim, so a lamp reads on a body of its own colour. The block's colour tints
// both: the rim stays a dark shade of it.
std::shared_ptr<engine::Mesh> framed(const Vec3& size, const char* name) {
    // The rim's width on each side: a 0.34 by 0.26 turn lamp gets a face of 0.27 by 0.19. A lamp
    // size must stay above 0.07 in x and z, or the face has no area left.
    constexpr float kRim = 0.035f;
    engine::MeshBuilder b;
    b.color(engine::Color{0.22f, 0.22f, 0.22f, 1.0f}).box(size);
    // The face is as thick as the rim but sits 0.01 higher, so the two tops never share a plane
    // and flicker.
    b.color(engine::Mesh::kWhite)
        .box(Vec3(size.x - 2.0f * kRim, size.y, size.z - 2.0f * kRim), Vec3(0.0f, 0.01f, 0.0f));
    return b.build(name);
}

engine::MeshVisual& lamp(engine::World& world, engine::SceneObject& body, const char* name, const Vec3& at,
                         const std::shared_ptr<engine::Mesh>& mesh, const engine::Color& colour) {
    engine::SceneObject& o = world.create(name, &body);
    o.transform().setLocalPosition(at);
    auto& v = o.add<engine::MeshVisual>(mesh, CarLamps::LampMaterial());
    v.setCastShadows(false);
    v.setReceiveShadows(false);
    engine::PropertyBlock block;
    block.setColor(engine::prop::kColor, colour);
    // The colour goes into this visual's block, not into the material, which the other lamps
    // share.
    v.setBlock(0, block);
    // Lamps start dark; a template shows no light until its renderer is enabled.
    v.setEnabled(false);
    return v;
}

}  // namespace

std::shared_ptr<engine::Mesh> CarLamps::TurnLamp() {
    static const auto mesh = framed(Vec3(0.34f, 0.04f, 0.26f), "TurnLamp");
    return mesh;
}

std::shared_ptr<engine::Mesh> CarLamps::SirenLamp() {
    static const auto mesh = engine::Mesh::sphere(0.17f, 12, 6);
    return mesh;
}

std::shared_ptr<engine::Mesh> CarLamps::BrakeLamp() {
    static const auto mesh = framed(Vec3(0.36f, 0.04f, 0.15f), "BrakeLamp");
    return mesh;
}

std::shared_ptr<engine::Material> CarLamps::LampMaterial() {
    static const auto m = [] {
        auto mat = engine::Material::create("CarLamp");
        mat->setUnlit(true);
        return mat;
    }();
    return m;
}

bool CarLamps::HasLamps(VehicleTypeFlag flag) {
    return flag != VehicleTypeFlag::VTF_Ghost && flag != VehicleTypeFlag::VTF_Chicken &&
           flag != VehicleTypeFlag::VTF_Reindeer;
}

void CarLamps::Attach(engine::World& world, engine::SceneObject& body, const CarCatalog::Entry& s,
                      float bodyTop, BriskoTools::BriskoCar_LightIndicators& lights,
                      BriskoCar_BrakeLights& brakes) {
    if (!HasLamps(s.flag)) {
        // Returning here leaves the renderers unset, so both parts are told that there is nothing
        // to light.
        lights.enableFrontLights = false;
        brakes.hasBrakeLights = false;
        return;
    }
    lights._quadMesh = TurnLamp();
    lights._sphereMesh = SirenLamp();
    // Big wheels can stand higher than the body: with a body top of 1.0, a wheel radius of 0.3
    // gives 1.02, while 0.6 gives 1.22.
    const float y = std::max(bodyTop, 2.0f * s.wheelRadius) + kLift;
    const float hx = 0.5f * s.width, hz = 0.5f * s.length;
    // For a car 1.3 wide and 2.6 long, the right turn lamp lands at x 0.45, z 1.14 and the right
    // brake lamp at x 0.41, z -1.2. The left ones mirror x.
    lights.rightRenderer = lamp(world, body, "Indicator_R", Vec3(hx - kTurnInsetX, y, hz - kTurnInsetZ),
                                TurnLamp(), lights.turnColour);
    lights.leftRenderer = lamp(world, body, "Indicator_L", Vec3(-hx + kTurnInsetX, y, hz - kTurnInsetZ),
                               TurnLamp(), lights.turnColour);
    brakes.rightBrakeLight = lamp(world, body, "BrakeLight_R", Vec3(hx - kBrakeInsetX, y, -hz + kBrakeInsetZ),
                                  BrakeLamp(), kBrakeRed);
    brakes.leftBrakeLight = lamp(world, body, "BrakeLight_L", Vec3(-hx + kBrakeInsetX, y, -hz + kBrakeInsetZ),
                                 BrakeLamp(), kBrakeRed);
}
