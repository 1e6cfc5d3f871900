#include "traffic/content/CarTemplateContent.h"

#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarBodies.h"
#include "traffic/content/CarCatalog.h"
#include "traffic/Zorvik_InputController.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

struct Burst {
    const char* name;
    Color start, end;
    int burst;
    float rate, duration, speedMin, speedMax, sizeMin, sizeMax, lifeMax, gravity;
    engine::ParticleLook look;
};

// Sparks on a hard hit, a puff on a bump, smoke from a wreck, the blast and the smaller blast of a
// car that dies without a crash.
const Burst kBursts[] = {
    {"CrashFx_HardHit",
     {1.0f, 0.8f, 0.3f, 1.0f},
     {1.0f, 0.3f, 0.1f, 0.0f},
     24,
     0.0f,
     0.2f,
     4.0f,
     9.0f,
     0.12f,
     0.25f,
     0.5f,
     1.0f,
     engine::ParticleLook::Cube},
    {"CrashFx_WeakHit",
     {0.9f, 0.9f, 0.85f, 0.8f},
     {0.9f, 0.9f, 0.85f, 0.0f},
     8,
     0.0f,
     0.2f,
     1.0f,
     2.5f,
     0.2f,
     0.35f,
     0.4f,
     0.0f,
     engine::ParticleLook::Billboard},
    {"CrashFx_Smoke",
     {0.25f, 0.25f, 0.27f, 0.85f},
     {0.5f, 0.5f, 0.52f, 0.0f},
     6,
     8.0f,
     0.5f,
     0.6f,
     1.4f,
     0.4f,
     0.8f,
     1.6f,
     -0.08f,
     engine::ParticleLook::Billboard},
    {"CrashFx_Explosion",
     {1.0f, 0.75f, 0.2f, 1.0f},
     {0.9f, 0.2f, 0.05f, 0.0f},
     60,
     0.0f,
     0.3f,
     3.0f,
     10.0f,
     0.3f,
     0.7f,
     0.9f,
     0.4f,
     engine::ParticleLook::Cube},
    {"CrashFx_PartExplosion",
     {0.7f, 0.7f, 0.7f, 1.0f},
     {0.4f, 0.4f, 0.4f, 0.0f},
     20,
     0.0f,
     0.3f,
     2.0f,
     5.0f,
     0.2f,
     0.4f,
     0.7f,
     0.3f,
     engine::ParticleLook::Cube},
};

SceneObject& ParticleTemplate(engine::World& world, const Burst& b) {
    if (SceneObject* existing = world.findTemplate(b.name)) return *existing;
    return world.registerTemplate(b.name, [&b](SceneObject& root) {
        auto& s = root.add<engine::Particles>().settings();
        s.startColor = b.start;
        s.endColor = b.end;
        s.burst = b.burst;
        s.ratePerSecond = b.rate;
        s.duration = b.duration;
        s.startSpeedMin = b.speedMin;
        s.startSpeedMax = b.speedMax;
        s.startSizeMin = b.sizeMin;
        s.startSizeMax = b.sizeMax;
        s.startLifetimeMin = 0.5f * b.lifeMax;
        s.startLifetimeMax = b.lifeMax;
        s.gravity = b.gravity;
        s.shapeRadius = 0.3f;
        s.look = b.look;
    });
}

struct Panel {
    const char* name;
    Vec3 centre, size;
};

// Bonnet, roof, boot and the two doors, as shares of the car's footprint and height.
std::vector<Panel> Panels(const CarCatalog::Entry& s) {
    const float w = s.width, l = s.length, h = s.height;
    return {{"Bonnet", Vec3(0.0f, 0.75f * h, 0.32f * l), Vec3(0.85f * w, 0.1f, 0.28f * l)},
            {"Roof", Vec3(0.0f, h, -0.05f * l), Vec3(0.75f * w, 0.1f, 0.35f * l)},
            {"Boot", Vec3(0.0f, 0.75f * h, -0.38f * l), Vec3(0.8f * w, 0.1f, 0.18f * l)},
            {"Door_L", Vec3(-0.5f * w, 0.55f * h, 0.0f), Vec3(0.08f, 0.45f * h, 0.3f * l)},
            {"Door_R", Vec3(0.5f * w, 0.55f * h, 0.0f), Vec3(0.08f, 0.45f * h, 0.3f * l)}};
}

void AddPanels(engine::World& world, SceneObject& templ, BriskoTools::BriskoCar_Collision& collision,
               const CarCatalog::Entry& kind) {
    SceneObject& folder = world.create("Debris", &templ);
    collision.bodyPartsFolder = folder;
    for (const Panel& p : Panels(kind)) {
        SceneObject& panel = world.create(p.name, &folder);
        panel.transform().setLocalPosition(p.centre);
        auto mesh = engine::MeshBuilder().color(kind.paint).box(p.size).build(std::string("Panel_") + p.name);
        auto& visual = panel.add<engine::MeshVisual>(mesh, CarBodies::Paint());
        // Shown only when the car breaks up.
        visual.setEnabled(false);
        collision.enablePartsOnExplode.emplace_back(panel);
    }
    engine::Layers::setLayerRecursive(folder, templ.layer());
}

void FillTemplate(engine::World& world, SceneObject& templ, const CarCatalog::Entry& kind) {
    auto* collision = templ.get<BriskoTools::BriskoCar_Collision>();
    if (!collision || templ.find("Debris")) return;
    collision->defensivePower = CarTemplateContent::kDefensivePower;
    collision->hardHitParticles = world.findTemplate("CrashFx_HardHit");
    collision->weakHitParticles = world.findTemplate("CrashFx_WeakHit");
    collision->otherCollParticles = world.findTemplate("CrashFx_Smoke");
    collision->explosionParticles = world.findTemplate("CrashFx_Explosion");
    collision->partExplosionParticles = world.findTemplate("CrashFx_PartExplosion");
    collision->sfxLightHit = QvLib::SFXGroup::Load("Audio/Groups/Pop");
    collision->sfxHeavyHit = QvLib::SFXGroup::Load("Audio/Groups/Crash");
    collision->sfxExplosion = QvLib::SFXGroup::Load("Audio/Groups/Explosion");
    collision->wheelRoots.clear();
    for (const char* axle : {"Axle_FL", "Axle_FR", "Axle_BL", "Axle_BR"})
        if (SceneObject* a = templ.find(axle)) collision->wheelRoots.emplace_back(a);
    AddPanels(world, templ, *collision, kind);
    if (auto* driver = templ.get<Zorvik_InputController>())
        driver->skidSFX = QvLib::SFXGroup::Load("Audio/Groups/TyreSkid");
}

}  // namespace

void CarTemplateContent::Apply(engine::World& world) {
    for (const Burst& b : kBursts) ParticleTemplate(world, b);
    for (const CarCatalog::Entry& kind : CarCatalog::All())
        if (SceneObject* templ = world.findTemplate(kind.templateName)) FillTemplate(world, *templ, kind);
}

void CarTemplateContent::Fill(engine::World& world, SceneObject& templ, const CarCatalog::Entry& kind) {
    for (const Burst& b : kBursts) ParticleTemplate(world, b);
    FillTemplate(world, templ, kind);
}
