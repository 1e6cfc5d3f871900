/*
 * Adds crash effects, sounds and loose panels to car templates that already exist. Both entry
 * points first register the particle templates, because FillTemplate looks them up by name. Apply
 * then walks the catalogue and fills the templates it finds, so the cars must be registered before
 * it runs; Fill does the same for one template given by the caller. The "Debris" child marks a
 * template as done, which makes repeated calls harmless to its lists.
 */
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
#include "traffic/content/ParticlePresets.h"
#include "traffic/Zorvik_InputController.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Returns the template already registered under the preset's name, if there is one, so the whole
// preset list can be run through again on each Apply or Fill.
SceneObject& ParticleTemplate(engine::World& world, const ParticlePresets::Entry& preset) {
    if (SceneObject* existing = world.findTemplate(preset.name)) return *existing;
    return world.registerTemplate(preset.name, [&preset](SceneObject& root) {
        root.add<engine::Particles>().settings() = preset.settings;
    });
}

struct Panel {
    const char* name;
    Vec3 centre, size;
};

// Bonnet, roof, boot and the two doors, as shares of the car's footprint and height.
std::vector<Panel> Panels(const CarCatalog::Entry& s) {
    // On a car 1.3 wide, 2.6 long and 1.0 high, the bonnet is centred at z 0.832 and is 0.728
    // long, so it covers z 0.468 to 1.196, just short of the nose at 1.3. The doors are centred on
    // the sides at x -0.65 and 0.65, so half of their 0.08 thickness stands out.
    const float w = s.width, l = s.length, h = s.height;
    return {{"Bonnet", Vec3(0.0f, 0.75f * h, 0.32f * l), Vec3(0.85f * w, 0.1f, 0.28f * l)},
            {"Roof", Vec3(0.0f, h, -0.05f * l), Vec3(0.75f * w, 0.1f, 0.35f * l)},
            {"Boot", Vec3(0.0f, 0.75f * h, -0.38f * l), Vec3(0.8f * w, 0.1f, 0.18f * l)},
            {"Door_L", Vec3(-0.5f * w, 0.55f * h, 0.0f), Vec3(0.08f, 0.45f * h, 0.3f * l)},
            {"Door_R", Vec3(0.5f * w, 0.55f * h, 0.0f), Vec3(0.08f, 0.45f * h, 0.3f * l)}};
}

// Creates the panels hidden under one folder and lists them in the collision part. Each call
// appends to enablePartsOnExplode, so the caller must make sure that it runs once per template.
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
    // Runs after the loop so that it reaches the folder and all the panels; new objects would
    // otherwise not share the template's layer.
    engine::Layers::setLayerRecursive(folder, templ.layer());
}

void FillTemplate(engine::World& world, SceneObject& templ, const CarCatalog::Entry& kind) {
    auto* collision = templ.get<BriskoTools::BriskoCar_Collision>();
    // Without a collision part there is nowhere to put the content. An existing "Debris" child
    // means that an earlier call was here, and going on would double the panels.
    if (!collision || templ.find("Debris")) return;
    collision->defensivePower = CarTemplateContent::kDefensivePower;
    // These names must match preset names that ParticleTemplates has registered.
    collision->hardHitParticles = world.findTemplate("CrashFx_HardHit");
    collision->weakHitParticles = world.findTemplate("CrashFx_WeakHit");
    collision->otherCollParticles = world.findTemplate("CrashFx_Smoke");
    collision->explosionParticles = world.findTemplate("CrashFx_Explosion");
    collision->partExplosionParticles = world.findTemplate("CrashFx_PartExplosion");
    collision->sfxLightHit = QvLib::SFXGroup::Load("Audio/Groups/Pop");
    collision->sfxHeavyHit = QvLib::SFXGroup::Load("Audio/Groups/Crash");
    collision->sfxExplosion = QvLib::SFXGroup::Load("Audio/Groups/Explosion");
    // Emptied first, so the list holds just the axles found below. The names are those
    // CarTemplates gives its axle pivots; an axle the template lacks is skipped, so the list may
    // be shorter than four.
    collision->wheelRoots.clear();
    for (const char* axle : {"Axle_FL", "Axle_FR", "Axle_BL", "Axle_BR"})
        if (SceneObject* a = templ.find(axle)) collision->wheelRoots.emplace_back(a);
    AddPanels(world, templ, *collision, kind);
    // The driver part is optional here, unlike the collision part.
    if (auto* driver = templ.get<Zorvik_InputController>())
        driver->skidSFX = QvLib::SFXGroup::Load("Audio/Groups/TyreSkid");
}

void ParticleTemplates(engine::World& world) {
    for (const ParticlePresets::Entry& preset : ParticlePresets::All()) ParticleTemplate(world, preset);
}

}  // namespace

void CarTemplateContent::Apply(engine::World& world) {
    ParticleTemplates(world);
    // A kind whose template is not registered yet is passed over silently and stays without crash
    // content until a later call.
    for (const CarCatalog::Entry& kind : CarCatalog::All())
        if (SceneObject* templ = world.findTemplate(kind.templateName)) FillTemplate(world, *templ, kind);
}

void CarTemplateContent::Fill(engine::World& world, SceneObject& templ, const CarCatalog::Entry& kind) {
    ParticleTemplates(world);
    FillTemplate(world, templ, kind);
}
