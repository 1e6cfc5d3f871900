/*
 * Builds pick-up templates in code and registers them by name, so other code can fetch them with a
 * lookup. RegisterAll makes the particle templates first, then coins, edibles and boxes, whose
 * builders pass a mesh, collider size and mass to Pickup for the shared parts and then add their
 * own. AttachEmitters comes after that, as it looks its drops up by name and hangs them on car
 * templates. Each step skips what already exists, so a second call on the same world adds nothing
 * twice.
 */
#include "round/pickups/PickupTemplates.h"

#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "engine/scene/SceneObject.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "traffic/car/Zorvik_ObjectEmitter.h"
#include "round/pickups/FoodReactions.h"
#include "round/pickups/GiftObject.h"
#include "round/pickups/ObjectCollisionChecker.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/car/BriskoCar_Root.h"

using engine::Color;
using engine::MeshBuilder;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

const Color kGold{1.0f, 0.78f, 0.1f, 1.0f};
const Color kGoldDark{0.9f, 0.55f, 0.0f, 1.0f};
const Color kGemBlue{0.2f, 0.75f, 1.0f, 1.0f};
const Color kGemDeep{0.1f, 0.35f, 0.95f, 1.0f};
const Color kCard{0.78f, 0.58f, 0.32f, 1.0f};
const Color kTape{0.95f, 0.9f, 0.75f, 1.0f};
const Color kGiftRed{0.95f, 0.3f, 0.35f, 1.0f};
const Color kRibbon{1.0f, 0.85f, 0.2f, 1.0f};

// One material serves all the pick-up visuals; the colours come from the mesh, as painted by
// MeshBuilder.
std::shared_ptr<engine::Material> Paint() {
    static const auto m = engine::Material::create("PickupPaint");
    return m;
}

std::shared_ptr<const QvLib::SFXGroup> Sfx(const char* name) {
    return QvLib::SFXGroup::LoadNamed(name);
}

Quat Euler(float x, float y, float z) { return engine::math::euler(Vec3(x, y, z)); }

SceneObject& ParticleFx(engine::World& world, const char* name, const Color& start, int burst, float gravity) {
    // The first registration under a name wins: a later call with another colour or burst gets the
    // old template back.
    if (SceneObject* t = world.findTemplate(name)) return *t;
    return world.registerTemplate(name, [start, burst, gravity](SceneObject& root) {
        auto& s = root.add<engine::Particles>().settings();
        s.startColor = start;
        // Same colour with alpha 0, so the bits fade out without changing hue.
        s.endColor = Color{start.r, start.g, start.b, 0.0f};
        s.burst = burst;
        // No steady stream: the whole effect comes from the burst.
        s.ratePerSecond = 0.0f;
        s.duration = 0.3f;
        s.startSpeedMin = 2.0f;
        s.startSpeedMax = 5.0f;
        s.startSizeMin = 0.12f;
        s.startSizeMax = 0.25f;
        s.startLifetimeMin = 0.3f;
        s.startLifetimeMax = 0.7f;
        s.gravity = gravity;
        s.shapeRadius = 0.3f;
        s.look = engine::ParticleLook::Cube;
    });
}

struct Look {
    std::shared_ptr<engine::Mesh> mesh;
    Vec3 collider;
    float mass = 0.2f;
};

// The pick-up's common parts: a body, one box that cars and the tap ray both meet, the visual and
// the collectable with its feedback.
CollectableObject& Pickup(engine::World& world, SceneObject& root, const Look& look, const char* fx) {
    // Set first, since the recursive call at the end hands the root's layer to the children.
    root.setLayer(engine::Layers::id("Collectable"));
    auto& body = root.add<engine::Body>();
    body.setMass(look.mass);
    // Enough drag to settle soon after landing, so resting pick-ups sleep.
    body.setDrag(1.0f);
    body.setAngularDrag(3.0f);
    // A pick-up lying beside cars that only drive past it sleeps; one that a car touches wakes.
    // The faint rocking of a box settling on the road does not keep it awake either.
    body.setRestsApart(true);
    body.setSleepSpeeds(0.2f, 0.2f);
    body.setSleepDelay(0.5f);
    auto& box = root.add<engine::Collider>();
    box.setBox(Vec3(0.0f), look.collider);
    box.setBounciness(0.3f);
    SceneObject& visual = world.create("Visual", &root);
    visual.add<engine::MeshVisual>(look.mesh, Paint());
    auto& c = root.add<CollectableObject>();
    c.interactionCollider = box;
    // Looked up by name while the pick-up is being built, so the particle template has to be
    // registered before that.
    c.collectParticles = world.findTemplate(fx);
    c.spawnSound = Sfx("PickupSpawn");
    auto& checker = root.add<ObjectCollisionChecker>();
    checker.parent = c;
    // Reaches the children made so far; a builder that adds more afterwards has to repeat it, as
    // Box does.
    engine::Layers::setLayerRecursive(root, root.layer());
    return c;
}

void Coin(engine::World& world, const char* name, bool gem) {
    if (world.findTemplate(name)) return;
    // The world is captured by reference and gem by value, so the world has to outlive the
    // builder.
    world.registerTemplate(name, [&world, gem](SceneObject& root) {
        MeshBuilder b;
        if (gem) {
            b.color(kGemBlue).place(Vec3(0.0f, 0.05f, 0.0f)).cone(0.42f, 0.35f, 6);
            // Turned half over, so the two cones point opposite ways from the same spot and form
            // the gem.
            b.color(kGemDeep).place(Vec3(0.0f, 0.05f, 0.0f), Euler(180.0f, 0.0f, 0.0f)).cone(0.42f, 0.45f, 6);
        } else {
            b.color(kGold).cylinder(0.45f, 0.12f, 16);
            // The coin reaches 0.06 above its centre, so a 0.01 thick bar centred at 0.065 lies
            // right on its face.
            b.color(kGoldDark).place(Vec3(0.0f, 0.065f, 0.0f)).box(Vec3(0.12f, 0.01f, 0.5f));
        }
        // A coin's box is as thin as the coin, so a car passes over one lying flat.
        const Look look{b.build(gem ? "Gem" : "Coin"), gem ? Vec3(0.9f, 0.8f, 0.9f) : Vec3(1.0f, 0.12f, 1.0f), 0.2f};
        auto& c = Pickup(world, root, look, gem ? "PickupFx_Gem" : "PickupFx_Coin");
        c.isCoin = true;
        c.forceCollectOnExitFrame = true;
        c.collectSound = Sfx(gem ? "GemPickup" : "CoinPickup");
        auto& coin = root.add<CoinObject>();
        coin.groundTinkSFX = Sfx("CoinTink");
        coin._value = gem ? PickupTemplates::kGemValue : 1;
    });
}

// Food, candy and eggs: cars run them over.
void Edible(engine::World& world, const char* name, int kind) {
    if (world.findTemplate(name)) return;
    world.registerTemplate(name, [&world, kind](SceneObject& root) {
        MeshBuilder b;
        Vec3 size(0.8f, 0.6f, 0.8f);
        if (kind == 0) {  // candy
            b.color(Color{1.0f, 0.45f, 0.75f, 1.0f}).sphere(0.3f, 10, 6);
            // The wrapper ends are cones turned a quarter about z, one each way. The collider is
            // 1.2 long in x, reaching 0.6 to each side, to take in the cones placed at 0.45.
            b.color(Color{1.0f, 0.85f, 0.95f, 1.0f}).place(Vec3(0.45f, 0.0f, 0.0f), Euler(0, 0, 90)).cone(0.2f, 0.3f, 6);
            b.color(Color{1.0f, 0.85f, 0.95f, 1.0f}).place(Vec3(-0.45f, 0.0f, 0.0f), Euler(0, 0, -90)).cone(0.2f, 0.3f, 6);
            size = Vec3(1.2f, 0.6f, 0.6f);
        } else if (kind == 1) {  // egg
            // The stretch makes the sphere 0.7 tall and 0.35 * 2 * 0.8 = 0.56 wide, just inside
            // the collider below.
            b.color(Color{0.98f, 0.96f, 0.9f, 1.0f}).place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(0.8f, 1.0f, 0.8f)).sphere(0.35f, 10, 8);
            size = Vec3(0.6f, 0.7f, 0.6f);
        } else {  // food: a burger
            b.color(Color{0.9f, 0.62f, 0.28f, 1.0f}).place(Vec3(0.0f, 0.18f, 0.0f), Quat(1, 0, 0, 0), Vec3(1.0f, 0.55f, 1.0f)).sphere(0.42f, 10, 6);
            // The flat layers stack without gaps: the bottom bun spans -0.23 to -0.13, the patty
            // -0.13 to -0.01 and the lettuce -0.01 to 0.05, where the top bun overlaps it.
            b.color(Color{0.45f, 0.75f, 0.25f, 1.0f}).place(Vec3(0.0f, 0.02f, 0.0f)).cylinder(0.46f, 0.06f, 12);
            b.color(Color{0.45f, 0.25f, 0.15f, 1.0f}).place(Vec3(0.0f, -0.07f, 0.0f)).cylinder(0.42f, 0.12f, 12);
            b.color(Color{0.9f, 0.62f, 0.28f, 1.0f}).place(Vec3(0.0f, -0.18f, 0.0f)).cylinder(0.42f, 0.1f, 12);
            size = Vec3(0.9f, 0.6f, 0.9f);
        }
        const Look look{b.build(kind == 0 ? "Candy" : kind == 1 ? "Egg" : "Food"), size, 0.25f};
        auto& c = Pickup(world, root, look, kind == 1 ? "PickupFx_White" : "PickupFx_Confetti");
        c.isEdible = true;
        c.forceCollectOnExitFrame = true;
        c.collectSound = Sfx("Pop");
        // Candy shares the food's reaction; only the egg has its own.
        if (kind == 1) {
            root.add<EggCollection>();
        } else {
            root.add<FoodCollection>();
        }
    });
}

// A box that bursts into its panels when collected (or when the prize flow says so).
void Box(engine::World& world, const char* name, const Color& body, const Color& band, bool gift) {
    if (world.findTemplate(name)) return;
    // name is held as a bare pointer, so it must outlive the builder; RegisterAll passes string
    // constants.
    world.registerTemplate(name, [&world, name, body, band, gift](SceneObject& root) {
        const float s = gift ? 1.2f : 0.8f;
        MeshBuilder core;
        // The core is a little smaller than the bands so that they stand out: on a parcel 0.768
        // against 0.8, or 0.016 on each side.
        core.color(body).box(Vec3(s * 0.96f));
        core.color(band).box(Vec3(s, s, s * 0.22f)).box(Vec3(s * 0.22f, s, s));
        if (gift) core.place(Vec3(0.0f, s * 0.6f, 0.0f)).sphere(0.18f, 8, 5);
        const Look look{core.build(name), Vec3(s), gift ? 1.0f : 0.3f};
        auto& c = Pickup(world, root, look, "PickupFx_Confetti");
        c.collectSound = Sfx(gift ? "GiftOpen" : "PickupBurst");
        SceneObject& centre = world.create("BaseLocator", &root);
        c.baseLocator = centre;
        // The panels it bursts into, hidden until then.
        const std::pair<Vec3, Vec3> panels[] = {
            {Vec3(0.0f, s * 0.5f, 0.0f), Vec3(s, 0.08f, s)},  {Vec3(0.0f, -s * 0.5f, 0.0f), Vec3(s, 0.08f, s)},
            {Vec3(s * 0.5f, 0.0f, 0.0f), Vec3(0.08f, s, s)},  {Vec3(-s * 0.5f, 0.0f, 0.0f), Vec3(0.08f, s, s)},
            {Vec3(0.0f, 0.0f, s * 0.5f), Vec3(s, s, 0.08f)},  {Vec3(0.0f, 0.0f, -s * 0.5f), Vec3(s, s, 0.08f)}};
        SceneObject& parts = world.create("Parts", &root);
        int i = 0;
        for (const auto& [at, size] : panels) {
            SceneObject& p = world.create("Panel" + std::to_string(i++), &parts);
            p.transform().setLocalPosition(at);
            // i has already moved on, so the first panel sees 1 and takes the body colour. The
            // list goes in opposite pairs, so each pair gets one panel of each colour.
            p.add<engine::MeshVisual>(MeshBuilder().color(i % 2 ? body : band).box(size).build("Panel"), Paint());
            c.explodeParts.emplace_back(p);
        }
        parts.setActive(false);
        if (gift) {
            auto& g = root.add<GiftObject>();
            // Only the visual beats; the collider sits on the root and keeps its size.
            if (SceneObject* v = root.find("Visual")) g.ScalingTransform = *v;
        } else {
            root.add<ParcelCollection>();
        }
        // Pickup's own pass ran before the locator and panels existed, so they get the layer here.
        engine::Layers::setLayerRecursive(root, root.layer());
    });
}

void Emitter(engine::World& world, BriskoTools::VehicleTypeFlag kind, const char* drop, const char* rare, bool onTap) {
    BriskoTools::BriskoCar_Root* car = CarTemplates::Find(world, kind);
    // Nothing to do without the car's template, and a template that already has an emitter keeps
    // it.
    if (!car || car->object().get<Zorvik_ObjectEmitter>()) return;
    SceneObject& templ = car->object();
    SceneObject& locator = world.create("EmitterLocator", &templ);
    locator.transform().setLocalPosition(Vec3(0.0f, 0.9f, -0.8f));
    auto& e = templ.add<Zorvik_ObjectEmitter>();
    e.emitterLocator = locator;
    // Both drops have to be registered by now, or the emitter is left without them.
    e.emmittedObject = world.findTemplate(drop);
    e.emmittedRareObject = world.findTemplate(rare);
    e.triggerOnTap = onTap;
    e.emissionSFX = Sfx("PickupSpawn");
}

}  // namespace

void PickupTemplates::RegisterAll(engine::World& world) {
    ParticleFx(world, "PickupFx_Coin", kGold, 14, 0.6f);
    ParticleFx(world, "PickupFx_Gem", kGemBlue, 18, 0.6f);
    ParticleFx(world, "PickupFx_White", Color{1.0f, 1.0f, 0.95f, 1.0f}, 12, 1.0f);
    ParticleFx(world, "PickupFx_Confetti", Color{1.0f, 0.5f, 0.7f, 1.0f}, 20, 1.0f);
    Coin(world, kCoin, false);
    Coin(world, kGem, true);
    Edible(world, kCandy, 0);
    Edible(world, kEgg, 1);
    Edible(world, kFood, 2);
    Box(world, kParcel, kCard, kTape, false);
    Box(world, kGiftBox, kGiftRed, kRibbon, true);
    Box(world, kCostumeBox, Color{0.55f, 0.35f, 0.9f, 1.0f}, kRibbon, true);
}

CollectableObject* PickupTemplates::Find(engine::World& world, const char* name) {
    SceneObject* t = world.findTemplate(name);
    // Null as well when the template has no CollectableObject on its root.
    return t ? t->get<CollectableObject>() : nullptr;
}

void PickupTemplates::AttachEmitters(engine::World& world) {
    using BriskoTools::VehicleTypeFlag;
    Emitter(world, VehicleTypeFlag::VTF_Chicken, kEgg, kGem, false);
    Emitter(world, VehicleTypeFlag::VTF_Truck, kFood, kParcel, false);
    // The only car here with the tap flag set.
    Emitter(world, VehicleTypeFlag::VTF_Taxi, kCoin, kGem, true);
}
