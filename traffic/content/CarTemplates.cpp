/*
 * Builds a car template from a catalogue entry and registers it under the entry's templateName.
 * buildCar puts the physics body and the behaviour parts on the root and links them through
 * BriskoCar_Root, then helpers add colliders, axles and wheels, the body with its lamps, the notes
 * and the locators as children. The helpers write into parts made earlier, so the parts must come
 * first, and the layers are set near the end. RegisterAll covers the catalogue, and Find returns
 * the root part of a registered template.
 */
#include "traffic/content/CarTemplates.h"

#include <array>
#include <string>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "engine/render/Trail.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_IndicatorUI.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/car/BriskoCar_Wheel.h"
#include "traffic/car/BriskoCar_ZorvikIndicatorUI.h"
#include "traffic/content/CarBodies.h"
#include "traffic/content/CarLamps.h"
#include "traffic/content/CarSounds.h"
#include "traffic/Zorvik_InputController.h"

using namespace BriskoTools;
using engine::SceneObject;
using engine::Vec3;
using Entry = CarCatalog::Entry;

namespace {

// The body slides on the road plane: no gravity, no pitch or roll (a crash turns these loose).
constexpr uint32_t kPlanar = engine::FreezePositionY | engine::FreezeRotationX | engine::FreezeRotationZ;
// The solid boxes start this far above the wheels' lowest point, which keeps them clear of the
// road surface.
constexpr float kColliderBottom = 0.15f;
constexpr float kConductorKnockWidth = 0.2f;

struct Box {
    Vec3 centre;
    Vec3 size;
};

// The solid parts; most kinds are one box, the lorry and the sleigh two.
std::vector<Box> colliderBoxes(const Entry& s) {
    // The box reaches from kColliderBottom up to the car's height: a height of 1.0 gives h 0.85
    // and a centre at 0.575, so it spans 0.15 to 1.0.
    const float h = s.height - kColliderBottom;
    const float y = kColliderBottom + 0.5f * h;
    const float hz = 0.5f * s.length;
    switch (s.flag) {
        case VehicleTypeFlag::VTF_Lorry:
            // A cab box 1.6 long at the nose and a load box behind it, with a gap of 0.2. At
            // length 6 the cab covers z 1.4 to 3.0 and the load -3.0 to 1.2. The length must be
            // above 1.8, or the load box has no length left.
            return {{Vec3(0, y, hz - 0.8f), Vec3(s.width, h, 1.6f)},
                    {Vec3(0, y, -0.9f), Vec3(s.width, h, s.length - 1.8f)}};
        case VehicleTypeFlag::VTF_Reindeer:
            // A full-width box 1.9 long at the back and a narrow one ahead of it that ends 0.15
            // short of the nose. At length 4.5 they cover z -2.25 to -0.35 and 0.5 to 2.1; below a
            // length of 3.65 they overlap.
            return {{Vec3(0, y, -hz + 0.95f), Vec3(s.width, h, 1.9f)}, {Vec3(0, y, hz - 0.95f), Vec3(0.6f, h, 1.6f)}};
        default:
            return {{Vec3(0, y, 0), Vec3(s.width, h, s.length)}};
    }
}

SceneObject& child(engine::World& world, SceneObject& parent, const std::string& name, const Vec3& at) {
    SceneObject& o = world.create(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// What knocks the conductor over: a narrow box along the car's middle on the layer only he meets.
// Cars on their lanes pass him by less than half a car's width, so only one whose middle runs at him
// knocks him. A trigger, so the car's mass and balance stay its solid parts'.
void addConductorKnock(engine::World& world, SceneObject& root, BriskoCar_Root& car, const Entry& s) {
    // The object sits at the car's origin and the box carries its own offset, as with the solid
    // colliders.
    SceneObject& o = child(world, root, "ConductorKnock", Vec3(0));
    o.add<BriskoCar_Reference>().reference = car;
    const float h = s.height - kColliderBottom;
    auto& box = o.add<engine::Collider>();
    box.setBox(Vec3(0.0f, kColliderBottom + 0.5f * h, 0.0f), Vec3(kConductorKnockWidth, h, s.length));
    box.setTrigger(true);
    // This layer differs from the rest of the car's, so it has to be set after buildCar's
    // recursive layer pass.
    o.setLayer(engine::Layers::id("Conductor2"));
}

// Each box gets its own object with a reference back to the car, so code that meets one of the
// colliders can reach the BriskoCar_Root from it.
void addColliders(engine::World& world, SceneObject& root, BriskoCar_Root& car, const Entry& s) {
    int i = 0;
    for (const Box& b : colliderBoxes(s)) {
        SceneObject& o = child(world, root, "Collider" + std::to_string(i++), Vec3(0));
        o.add<engine::Collider>().setBox(b.centre, b.size);
        o.add<BriskoCar_Reference>().reference = car;
    }
}

struct WheelSlot {
    const char* name;
    WheelIdentifier id;
    float side;
    bool front;
};
// addWheels relies on this order when it fills wheel_FL to wheel_BR by index. Side is the sign of
// x: -1 is left, 1 is right.
constexpr std::array<WheelSlot, 4> kWheels = {{{"FL", WheelIdentifier::WI_FrontLeft, -1.0f, true},
                                               {"FR", WheelIdentifier::WI_FrontRight, 1.0f, true},
                                               {"BL", WheelIdentifier::WI_BackLeft, -1.0f, false},
                                               {"BR", WheelIdentifier::WI_BackRight, 1.0f, false}}};

engine::Trail& addSkid(engine::World& world, SceneObject& axle, const Entry& s) {
    auto& trail = child(world, axle, "Skid", Vec3(0)).add<engine::Trail>();
    trail.settings().time = CarCatalog::kSkidSeconds;
    trail.settings().startWidth = trail.settings().endWidth = s.wheelWidth;
    trail.settings().startColor = CarCatalog::kSkid;
    // The same colour with zero alpha, so the mark fades out without changing its tint.
    trail.settings().endColor = engine::Color{CarCatalog::kSkid.r, CarCatalog::kSkid.g, CarCatalog::kSkid.b, 0.0f};
    // Off at the start, or the car would draw marks as soon as it moved.
    trail.setEmitting(false);
    return trail;
}

// Only the steered front tyres are their own visuals; the back ones are drawn with the body.
void addWheelLook(SceneObject& wheel, const Entry& s, const WheelSlot& slot) {
    // The first branch wins, so the chicken gets its legs only while its catalogue row hides the
    // wheels. Other kinds with hidden wheels get no wheel visual at all.
    if (s.visibleWheels && slot.front) {
        wheel.add<engine::MeshVisual>(CarBodies::Tyre(s), CarBodies::Paint());
    } else if (s.flag == VehicleTypeFlag::VTF_Chicken && slot.front) {
        wheel.add<engine::MeshVisual>(CarBodies::Leg(s, slot.side > 0.0f), CarBodies::Paint());
    }
}

// Axle pivot (steered) > wheel (spins, carries the suspension) and the skid trail beside it.
void addWheels(engine::World& world, SceneObject& root, BriskoCar_Root& car, BriskoCar_Motion& motion, const Entry& s) {
    for (const WheelSlot& slot : kWheels) {
        const float z = slot.front ? s.frontAxle : s.backAxle;
        SceneObject& axle =
            child(world, root, std::string("Axle_") + slot.name, Vec3(slot.side * s.track, s.wheelRadius, z));
        // The wheel sits at its pivot's centre, so spinning it turns it about its hub. With the
        // default sizes the front left pivot stands at x -0.6, y 0.3, z 0.85.
        SceneObject& wheelObj = child(world, axle, std::string("Wheel_") + slot.name, Vec3(0));
        auto& sus = wheelObj.add<BriskoCar_Suspension>();
        sus.wheelRadius = s.wheelRadius;
        // The force point is the pivot, which does not take part in the wheel's spin.
        sus._force_app_point = axle;
        auto& wheel = wheelObj.add<BriskoCar_Wheel>();
        wheel.suspension = sus;
        wheel.identifier = slot.id;
        // The back wheels drive and the front wheels steer; no wheel does both.
        wheel.is_motor = !slot.front;
        wheel.is_steering = slot.front;
        addWheelLook(wheelObj, s, slot);
        // Skid trails exist on the back axles alone, so the front suspensions keep trailRenderer
        // as it was. The trail hangs on the axle, not on the wheel, so it does not spin.
        if (!slot.front) sus.trailRenderer = addSkid(world, axle, s);
        motion.wheels.emplace_back(wheel);
        (slot.front ? motion.frontSuspension : motion.backSuspension).emplace_back(sus);
        car.suspension.emplace_back(sus);
    }
    // The indices follow kWheels and hold only if motion.wheels was empty before the loop.
    motion.wheel_FL = motion.wheels[0];
    motion.wheel_FR = motion.wheels[1];
    motion.wheel_BL = motion.wheels[2];
    motion.wheel_BR = motion.wheels[3];
}

SceneObject& addBodyLook(engine::World& world, SceneObject& root, BriskoCar_LightIndicators& lights,
                         BriskoCar_BrakeLights& brakes, const Entry& s) {
    SceneObject& body = child(world, root, "Body", Vec3(0));
    const CarBodies::Body look = CarBodies::Build(s);
    auto& visual =
        body.add<engine::MeshVisual>(look.mesh, look.seeThrough ? CarBodies::SeeThrough() : CarBodies::Paint());
    // Slot 1 exists only in a mesh that glows, so its material is set only then.
    if (look.glows) visual.setMaterial(1, CarBodies::Glow());
    // The lamps need the top of the finished mesh, which can differ from the entry's height, so
    // the look is built first.
    CarLamps::Attach(world, body, s, look.mesh->bounds().max.y, lights, brakes);
    return body;
}

engine::Particles& addNotes(engine::World& world, SceneObject& root, const Entry& s) {
    auto& p = child(world, root, "MusicalNotes", Vec3(0, s.height + 0.3f, 0)).add<engine::Particles>();
    auto& n = p.settings();
    n.loop = true;
    // Looping but silent at first: the notes appear once something plays the effect.
    n.playOnCreate = false;
    n.startLifetimeMin = 1.0f;
    n.startLifetimeMax = 1.5f;
    n.startSpeedMin = 0.5f;
    n.startSpeedMax = 1.0f;
    n.startSizeMin = 0.22f;
    n.startSizeMax = 0.32f;
    n.startColor = CarCatalog::kNotes;
    n.endColor = engine::Color{CarCatalog::kNotes.r, CarCatalog::kNotes.g, CarCatalog::kNotes.b, 0.0f};
    // At three notes a second, each living 1.5 seconds at most, about four or five are in the air
    // at once.
    n.ratePerSecond = 3.0f;
    n.shapeRadius = 0.4f;
    n.gravity = -0.1f;
    return p;
}

// Fills an empty root. Parts refer to one another, so the order matters: sounds need the audio and
// motion parts, wheels need motion, and the body look needs the lights and brakes.
void buildCar(engine::World& world, SceneObject& root, const Entry& s) {
    auto& body = root.add<engine::Body>();
    body.setMass(s.mass);
    body.setUseGravity(false);
    // Leaves movement along x and z and turning about y free, which is all that driving needs.
    body.setFreeze(kPlanar);
    // The footprint is drawn by the root itself, so moving or tilting the "Body" child alone does
    // not carry it along.
    root.add<engine::MeshVisual>(CarBodies::Shadow(s), CarBodies::Paint()).setCastShadows(false);

    auto& car = root.add<BriskoCar_Root>();
    auto& motion = root.add<BriskoCar_Motion>();
    motion.motionSettings = MotionSettings::Load();
    motion.groundLayers = engine::Layers::mask({"Ground"});
    auto& collision = root.add<BriskoCar_Collision>();
    collision.vehicleLayerMask = engine::Layers::mask({"Vehicle"});
    auto& brakes = root.add<BriskoCar_BrakeLights>();
    auto& feedback = root.add<BriskoCar_VisualFeedback>();
    feedback.vehicleTypeFlag = s.flag;
    auto& driver = root.add<Zorvik_InputController>();
    // The driver looks for other cars on the same layers as the collision part; keep the two masks
    // equal.
    driver.vehicleLayerMask = collision.vehicleLayerMask;
    car.motion = motion;
    car.collision = collision;
    car.brakeLights = brakes;
    car.visualFeedback = feedback;
    car.inputController = driver;
    auto& audio = root.add<BriskoCar_Audio>();
    auto& lights = root.add<BriskoCar_LightIndicators>();
    car.audio = audio;
    car.lightIndicators = lights;
    CarSounds::Attach(s.flag, audio, motion);
    auto& bubble = root.add<BriskoCar_ZorvikIndicatorUI>();
    bubble.UseDrawnPictures();
    car.indicatorUI = bubble;

    addColliders(world, root, car, s);
    addWheels(world, root, car, motion, s);
    feedback.carVisualLocator = addBodyLook(world, root, lights, brakes, s);
    feedback.myMusicalNoteParticles = addNotes(world, root, s);
    motion.wheelCenterGroundTransform = child(world, root, "WheelCenterGround", Vec3(0));
    // Marks the middle of the nose, half a unit up: z 1.3 for a car 2.6 long.
    driver.frontLocator = child(world, root, "Front", Vec3(0, 0.5f, 0.5f * s.length));
    // Reaches the children made so far; an object added after this line has to get its layer by
    // itself.
    engine::Layers::setLayerRecursive(root, engine::Layers::id("Vehicle"));
    // Must stay after the recursive call, which would otherwise put the knock box on "Vehicle" as
    // well and lose its own layer.
    addConductorKnock(world, root, car, s);
}

}  // namespace

// Does not check for an existing template of that name; RegisterAll does so before it calls this.
SceneObject& CarTemplates::Register(engine::World& world, const Entry& entry) {
    return world.registerTemplate(entry.templateName, [&](SceneObject& root) { buildCar(world, root, entry); });
}

void CarTemplates::RegisterAll(engine::World& world) {
    // Skips names already taken, so it can be called again and keeps a template that was
    // registered earlier.
    for (const Entry& entry : CarCatalog::All())
        if (!world.findTemplate(entry.templateName)) Register(world, entry);
}

// Returns the part on the template itself, not on a car in play, so a change made through it
// alters the template. The result is nullptr for an unknown flag, a template not yet registered,
// or one without a BriskoCar_Root.
BriskoCar_Root* CarTemplates::Find(engine::World& world, VehicleTypeFlag flag) {
    const Entry* entry = CarCatalog::Find(flag);
    SceneObject* templ = entry ? world.findTemplate(entry->templateName) : nullptr;
    return templ ? templ->get<BriskoCar_Root>() : nullptr;
}
