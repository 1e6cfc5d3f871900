/*
 * Builds the throwables' templates and throws copies of them. RegisterAll has to run first,
 * because ThrowFor looks its template up by name and returns null when there is none. ThrowFor
 * turns the costume into a template and a kind, makes a copy at the hand, tells it who threw it
 * and launches it: loo rolls and donuts with a random force along a direction, the others through
 * BasketballProjectile::Fire at a target.
 */
#include "round/throwables/Throwables.h"

#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Trail.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "round/throwables/Projectiles.h"

using engine::Color;
using engine::MeshBuilder;
using engine::SceneObject;
using engine::Vec3;

namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

std::shared_ptr<const QvLib::SFXGroup> Sfx(const char* name) {
    return QvLib::SFXGroup::LoadNamed(name);
}

std::shared_ptr<engine::Material> Paint(const char* name, const Color& tint = Color{1, 1, 1, 1}) {
    return engine::Material::create(name, tint);
}

// Body, collider and visual on the root, on the Default layer so cars and the road both meet it.
void AddBody(SceneObject& root, std::shared_ptr<engine::Mesh> mesh, float mass, bool sphere, const Vec3& size) {
    // For a sphere, size.x is the radius. For a box, size holds full edge lengths: the loo roll's
    // radius of 0.22 and height of 0.4 become 0.44, 0.4, 0.44.
    auto& body = root.add<engine::Body>();
    body.setMass(mass);
    auto& c = root.add<engine::Collider>();
    if (sphere) {
        c.setSphere(Vec3(0.0f), size.x);
    } else {
        c.setBox(Vec3(0.0f), size);
    }
    c.setBounciness(0.6f);
    root.add<engine::MeshVisual>(std::move(mesh), Paint("Throwable"));
}

// kind 0 is the basketball, 1 the parcel, 2 the red present, and any other value the green one.
// The builder keeps the name pointer itself, so the string has to outlive the template.
void Ball(engine::World& world, const char* name, int kind) {
    // A name already registered is left as it is, so a second RegisterAll changes nothing.
    if (world.findTemplate(name)) return;
    world.registerTemplate(name, [name, kind](SceneObject& root) {
        MeshBuilder b;
        bool sphere = false;
        Vec3 size(0.5f);
        if (kind == 0) {
            b.color(Color{0.93f, 0.47f, 0.18f, 1.0f}).sphere(0.3f, 12, 8);
            // Bands stand slightly out from what they wrap, 0.305 round a radius of 0.3 here and
            // 0.52 across a box of 0.5 below. Flush faces would flicker against each other.
            b.color(Color{0.1f, 0.1f, 0.1f, 1.0f}).cylinder(0.305f, 0.03f, 12);
            sphere = true;
            size = Vec3(0.3f);
        } else {
            const Color body = kind == 1 ? Color{0.78f, 0.58f, 0.32f, 1.0f}
                               : kind == 2 ? Color{0.9f, 0.2f, 0.2f, 1.0f}
                                           : Color{0.2f, 0.7f, 0.3f, 1.0f};
            const Color band = kind == 1 ? Color{0.95f, 0.9f, 0.75f, 1.0f} : Color{1.0f, 0.85f, 0.2f, 1.0f};
            b.color(body).box(Vec3(0.5f));
            b.color(band).box(Vec3(0.52f, 0.52f, 0.12f)).box(Vec3(0.12f, 0.52f, 0.52f));
        }
        AddBody(root, b.build(name), 0.5f, sphere, size);
        // One component serves all four templates. Its kind is not set here and stays NONE until
        // ThrowFor fills it in.
        auto& p = root.add<BasketballProjectile>();
        p.collectCollisionMask = engine::Layers::mask({"Vehicle"});
        p.groundCollisionMask = engine::Layers::mask({"Ground"});
        p.spawnSFX = Sfx("ThrowWhoosh");
        p.collectSFX = Sfx(kind == 0 ? "ThrowBounce" : "PickupBurst");
        p.bounceSFX = Sfx("ThrowBounce");
    });
}

}  // namespace

void Throwables::RegisterAll(engine::World& world) {
    if (!world.findTemplate(kLooRoll))
        world.registerTemplate(kLooRoll, [&world](SceneObject& root) {
            MeshBuilder b;
            b.color(Color{0.98f, 0.98f, 0.98f, 1.0f}).cylinder(0.22f, 0.4f, 12);
            b.color(Color{0.7f, 0.6f, 0.45f, 1.0f}).cylinder(0.08f, 0.41f, 8);
            AddBody(root, b.build("LooRoll"), 0.3f, false, Vec3(0.44f, 0.4f, 0.44f));
            auto& p = root.add<LooRollProjectile>();
            p.vehicleCollisionMask = engine::Layers::mask({"Vehicle"});
            p.spawnSFX = Sfx("ThrowWhoosh");
            SceneObject& streamer = world.create("Streamer", &root);
            streamer.add<engine::Trail>();
            // Off in the template; LooRollProjectile switches it on in its first frame.
            streamer.setActive(false);
            p.t = streamer;
        });
    if (!world.findTemplate(kDonut))
        world.registerTemplate(kDonut, [](SceneObject& root) {
            MeshBuilder b;
            // Ten pairs of balls, 36 degrees apart, form the ring. Its outer edge, 0.22 + 0.11 =
            // 0.33, gives the collider's width of 0.66. The icing reaches 0.06 + 0.09 = 0.15 above
            // the centre, past the box's half height of 0.11, so its top lies outside the
            // collider.
            for (int i = 0; i < 10; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
                b.color(Color{0.9f, 0.7f, 0.45f, 1.0f}).place(Vec3(std::cos(a) * 0.22f, 0.0f, std::sin(a) * 0.22f)).sphere(0.11f, 8, 5);
                b.color(Color{1.0f, 1.0f, 1.0f, 1.0f}).place(Vec3(std::cos(a) * 0.22f, 0.06f, std::sin(a) * 0.22f)).sphere(0.09f, 8, 5);
            }
            AddBody(root, b.build("Donut"), 0.2f, false, Vec3(0.66f, 0.22f, 0.66f));
            auto& p = root.add<DonutProjectile>();
            p.vehicleCollisionMask = engine::Layers::mask({"Vehicle"});
            p.spawnSFX = Sfx("ThrowWhoosh");
            p.collectSFX = Sfx("ThrowSplat");
            // Uses the visual AddBody put on the root, so it has to come after that call.
            p.renderer = *root.get<engine::MeshVisual>();
            // Icing: pink, chocolate, mint (the material's colour tints the white icing).
            p.visualVariants = {Paint("DonutPink", Color{1.0f, 0.55f, 0.75f, 1.0f}),
                                Paint("DonutChocolate", Color{0.6f, 0.4f, 0.3f, 1.0f}),
                                Paint("DonutMint", Color{0.6f, 1.0f, 0.8f, 1.0f})};
        });
    Ball(world, kBasketball, 0);
    Ball(world, kParcel, 1);
    Ball(world, kPresentRed, 2);
    Ball(world, kPresentGreen, 3);
}

// Returns null for a costume without a throwable. direction steers just the loo roll and the
// donut, target just the others. thrower may be null; the copy then ignores no collider.
SceneObject* Throwables::ThrowFor(CostumeFlag costume, const Vec3& hand, const Vec3& target, const Vec3& direction,
                                  const engine::Quat& facing, engine::Collider* thrower) {
    engine::RandomSource& rng = engine::Random::shared();
    const char* name = nullptr;
    ThrowableItemType type = ThrowableItemType::NONE;
    switch (costume) {
        // The kind stays NONE for these two: a loo roll raises no event, and a donut carries its
        // own _itemType.
        case CostumeFlag::UNDIES: name = kLooRoll; break;
        case CostumeFlag::DESKJOB: name = kDonut; break;
        case CostumeFlag::BALLER: name = kBasketball; type = ThrowableItemType::BASKETBALL; break;
        case CostumeFlag::DELIVERY: name = kParcel; type = ThrowableItemType::PARCEL; break;
        case CostumeFlag::SANTA:
            name = rng.below(2) == 0 ? kPresentRed : kPresentGreen;
            type = ThrowableItemType::SANTAGIFT;
            break;
        default: return nullptr;
    }
    SceneObject* templ = engine::Scene::findTemplate(name);
    if (!templ) return nullptr;
    // Parcels start at a random rotation, loo rolls and donuts take the caller's facing, and the
    // rest start unrotated.
    const engine::Quat rotation = costume == CostumeFlag::DELIVERY ? rng.rotation()
                                  : costume == CostumeFlag::UNDIES || costume == CostumeFlag::DESKJOB
                                      ? facing
                                      : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Created inactive, so the thrower is in place before the first frame, when Projectile
    // switches those contacts off. Set any later, it would be missed.
    SceneObject& copy = engine::Scene::instantiate(*templ, hand, rotation, nullptr, false);
    if (auto* p = copy.get<Projectile>(); p && thrower) p->throwerCollider = thrower;
    copy.setActive(true);
    auto* body = copy.get<engine::Body>();
    const float reach = glm::length(direction);
    if (costume == CostumeFlag::UNDIES) {
        // The lift is half the direction's length, so a level direction is raised by the same
        // angle however long it is: (0, 0, 2) becomes (0, 1, 2), about 27 degrees. The force
        // itself does grow with that length.
        if (body) body->addForce((direction + kUp * reach * 0.5f) * rng.rangeF(115.0f, 220.0f));
    } else if (costume == CostumeFlag::DESKJOB) {
        // Flatter and stronger than the loo roll: 0.4 of the length is about 22 degrees for a
        // level direction, and the doubling makes the factor 360 to 500.
        if (body) body->addForce((direction + kUp * reach * 0.4f) * 2.0f * rng.rangeF(180.0f, 250.0f));
    } else if (auto* ball = copy.get<BasketballProjectile>()) {
        // The kind goes in before the launch, so it is there when a hit raises the event.
        ball->_throwableType = type;
        ball->Fire(hand, target);
    }
    return &copy;
}
