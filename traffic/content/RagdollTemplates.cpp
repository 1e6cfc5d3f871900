#include "traffic/content/RagdollTemplates.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint6.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"

using engine::Vec3;
using P = ConductorFigure;

namespace {

constexpr float S = ConductorFigure::kScale;
constexpr float kMaxSpin = 40.0f;
constexpr float kRollingPartDrag = 4.0f;
// Solver iterations of a joint near its limits: at the world's ten, a landing or a fling bent feet,
// knees and hips 9 to 12 degrees past them; at twenty, a few, and thirty held them no closer.
constexpr int kLimitIterations = 20;

struct PartPhysics {
    float mass;
    engine::ShapeType shape;
    Vec3 centre;  // model units
    Vec3 size;    // box size, or (radius, length, 0) for a capsule and (radius, 0, 0) for a sphere
    // Twist about the part's x axis (bending forward and back), swings about y and z.
    float lowTwist, highTwist, swingY, swingZ;
};

// Masses add up to about 24; the fling's impulse goes to the root and the joints share it out.
const PartPhysics kPhysics[P::PartCount] = {
    {4.0f, engine::ShapeType::Box, {0, 0, 0}, {0.5f, 0.26f, 0.32f}, 0, 0, 0, 0},
    {5.0f, engine::ShapeType::Box, {0, 0.38f, 0}, {0.64f, 0.72f, 0.38f}, -25, 25, 15, 20},
    {2.0f, engine::ShapeType::Sphere, {0, 0.36f, 0}, {0.36f, 0, 0}, -35, 35, 40, 30},
    {1.2f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.1f, 0.46f, 0}, -90, 60, 30, 80},
    {1.0f, engine::ShapeType::Capsule, {0, -0.19f, 0}, {0.09f, 0.42f, 0}, -120, 0, 10, 10},
    {1.2f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.1f, 0.46f, 0}, -90, 60, 30, 80},
    {1.0f, engine::ShapeType::Capsule, {0, -0.19f, 0}, {0.09f, 0.42f, 0}, -120, 0, 10, 10},
    {1.8f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.12f, 0.46f, 0}, -90, 30, 20, 30},
    {1.4f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.11f, 0.44f, 0}, 0, 120, 5, 5},
    {1.8f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.12f, 0.46f, 0}, -90, 30, 20, 30},
    {1.4f, engine::ShapeType::Capsule, {0, -0.2f, 0}, {0.11f, 0.44f, 0}, 0, 120, 5, 5},
    {0.6f, engine::ShapeType::Box, {0, -0.03f, 0.07f}, {0.2f, 0.12f, 0.32f}, -30, 30, 10, 10},
    {0.6f, engine::ShapeType::Box, {0, -0.03f, 0.07f}, {0.2f, 0.12f, 0.32f}, -30, 30, 10, 10},
    {0.4f, engine::ShapeType::Sphere, {0, -0.04f, 0}, {0.11f, 0, 0}, -40, 40, 30, 30},
    {0.4f, engine::ShapeType::Sphere, {0, -0.04f, 0}, {0.11f, 0, 0}, -40, 40, 30, 30},
};

P::Part ParentOf(P::Part p) {
    switch (p) {
        case P::Body: case P::UpperRightLeg: case P::UpperLeftLeg: return P::Root;
        case P::Head: case P::UpperRightArm: case P::UpperLeftArm: return P::Body;
        case P::LowerRightArm: return P::UpperRightArm;
        case P::LowerLeftArm: return P::UpperLeftArm;
        case P::LowerRightLeg: return P::UpperRightLeg;
        case P::LowerLeftLeg: return P::UpperLeftLeg;
        case P::RightFoot: return P::LowerRightLeg;
        case P::LeftFoot: return P::LowerLeftLeg;
        case P::RightHand: return P::LowerRightArm;
        case P::LeftHand: return P::LowerLeftArm;
        default: return P::PartCount;
    }
}

void AddPhysics(const P::Built& f) {
    for (int i = 0; i < P::PartCount; ++i) {
        const PartPhysics& ph = kPhysics[i];
        engine::SceneObject& o = *f.parts[static_cast<size_t>(i)];
        auto& body = o.add<engine::Body>();
        body.setMass(ph.mass);
        body.setDrag(0.05f);
        // A round head or hand rolls on the road against its weak limp drive like a pendulum with
        // nothing to stop it, and a foot rocks on its sole's edge; their own drag stands in for the
        // neck's, wrist's and ankle's.
        const bool rocks = ph.shape == engine::ShapeType::Sphere || i == P::RightFoot || i == P::LeftFoot;
        body.setAngularDrag(rocks ? kRollingPartDrag : 0.5f);
        body.setMaxAngularSpeed(kMaxSpin);
        // A figure lying by the road sleeps on while the traffic passes close by or a waiting car
        // leans on it; only what pushes into it or drags along it wakes it.
        body.setRestsApart(true);
        body.setRestsFirm(true);
        // Its own layer: a limp body lies on the road without knocking the pick-ups about.
        o.setLayer(engine::Layers::id("Ragdoll"));
        auto& c = o.add<engine::Collider>();
        switch (ph.shape) {
            case engine::ShapeType::Sphere: c.setSphere(ph.centre * S, ph.size.x * S); break;
            case engine::ShapeType::Capsule: c.setCapsule(ph.centre * S, ph.size.x * S, ph.size.y * S); break;
            default: c.setBox(ph.centre * S, ph.size * S); break;
        }
    }
    for (int i = 0; i < P::PartCount; ++i) {
        const PartPhysics& ph = kPhysics[i];
        engine::SceneObject& o = *f.parts[static_cast<size_t>(i)];
        auto& j = o.add<engine::Joint6>();
        j.setAnchor(Vec3(0.0f));
        j.setAxis(Vec3(1.0f, 0.0f, 0.0f));
        j.setSecondaryAxis(Vec3(0.0f, 1.0f, 0.0f));
        const P::Part parent = ParentOf(static_cast<P::Part>(i));
        if (parent == P::PartCount) {
            // The root hangs on the world by its drives only: free to fly, held upright while balanced.
            j.setLinearMotion(engine::JointMotion::Free);
            j.setAngularMotion(engine::JointMotion::Free);
            continue;
        }
        j.setConnectedBody(f.parts[parent]->get<engine::Body>());
        j.setLinearMotion(engine::JointMotion::Locked);
        j.setAngularMotion(engine::JointMotion::Limited);
        j.setTwistLimits(ph.lowTwist, ph.highTwist);
        j.setSwingLimits(ph.swingY, ph.swingZ);
        j.setLimitIterations(kLimitIterations);
    }
}

void WireController(RagdollController_Conductor& r, const P::Built& f) {
    for (int i = 0; i < RagdollController_Conductor::kParts; ++i) r.Ragdoll_Parts[static_cast<size_t>(i)] = f.parts[static_cast<size_t>(i)];
    r.RightHand = f.parts[P::RightHand]->get<engine::Body>();
    r.LeftHand = f.parts[P::LeftHand]->get<engine::Body>();
    r.mouth = f.mouth;
    r.collisionSoundBank = QvLib::SFXGroup::LoadNamed("Pop");
    // Drives as set up: balance on the root, core on the body, pose on the limbs.
    const engine::JointDrive balance{r.balanceStrength, 0.0f}, core{r.coreStrength, 0.0f}, pose{r.limbStrength, 0.0f};
    for (int i = 0; i < P::PartCount; ++i) {
        auto* j = f.parts[static_cast<size_t>(i)]->get<engine::Joint6>();
        const engine::JointDrive& d = i == P::Root ? balance : i == P::Body ? core : pose;
        j->setTwistDrive(d);
        j->setSwingDrive(d);
    }
}

void DriverCap(engine::World& world, const P::Built& f, const engine::Color& colour, RagdollController_Conductor& r) {
    engine::SceneObject& cap = world.create("Cap", f.parts[P::Head]);
    cap.transform().setLocalPosition(Vec3(0.0f, 0.62f, 0.02f) * S);
    engine::MeshBuilder b;
    b.color(colour).place(Vec3(0.0f)).cylinder(0.3f * S, 0.14f * S, 12);
    b.color(colour).place(Vec3(0.0f, -0.05f, 0.28f) * S).box(Vec3(0.4f, 0.03f, 0.26f) * S);
    cap.add<engine::MeshVisual>(b.build("DriverCap"), ConductorFigure::Paint());
    auto& acc = r.object().add<ConductorAccessories>();
    acc.accessories.emplace_back(cap);
    r.accessories = acc;
}

struct DriverLook {
    const char* name;
    ConductorFigure::Look look;
    engine::Color cap;
    bool ballerina;
};

const DriverLook kDrivers[] = {
    {"Ragdoll_Driver0", {{0.98f, 0.82f, 0.68f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.2f, 0.2f, 0.25f, 1}, {0.3f, 0.2f, 0.1f, 1}, false}, {0.9f, 0.2f, 0.2f, 1}, false},
    {"Ragdoll_Driver1", {{0.76f, 0.55f, 0.4f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.1f, 0.1f, 0.1f, 1}, false}, {0.2f, 0.6f, 0.3f, 1}, false},
    {"Ragdoll_Driver2", {{0.55f, 0.38f, 0.26f, 1}, {0.35f, 0.7f, 0.4f, 1}, {0.15f, 0.2f, 0.35f, 1}, {0.1f, 0.08f, 0.05f, 1}, false}, {0.95f, 0.95f, 0.95f, 1}, false},
    {"Ragdoll_DriverBallerina", {{0.98f, 0.84f, 0.74f, 1}, {0.98f, 0.6f, 0.75f, 1}, {0.98f, 0.75f, 0.85f, 1}, {0.55f, 0.35f, 0.2f, 1}, true}, {0.98f, 0.6f, 0.75f, 1}, true},
};

}  // namespace

namespace {

RagdollController_Conductor& RegisterFigure(engine::World& world, const std::string& name,
                                            const ConductorFigure::Look& look, const std::vector<CostumeRef>* costumes,
                                            const engine::Color* cap) {
    if (engine::SceneObject* existing = world.findTemplate(name))
        if (auto* r = existing->get<RagdollController_Conductor>()) return *r;
    RagdollController_Conductor* out = nullptr;
    world.registerTemplate(name, [&](engine::SceneObject& root) {
        const P::Built f = ConductorFigure::Build(world, root, look);
        if (costumes) ConductorFigure::AddItemVisuals(world, root, f, *costumes);
        AddPhysics(f);
        auto& r = root.add<RagdollController_Conductor>();
        WireController(r, f);
        r.COMP = world.create("COMP", &root);
        if (cap) DriverCap(world, f, *cap, r);
        if (auto* setter = root.get<CostumeSetter>()) {
            r.costumeSetter = *setter;
            auto& acc = root.add<ConductorAccessories>();
            for (CostumeReference* ref : root.findAllInChildren<CostumeReference>(engine::Inactive::Include))
                if (ref->equippableItem() && ref->equippableItem()->type == ItemType::IT_Hat)
                    acc.accessories.emplace_back(ref->object());
            r.accessories = acc;
        }
        out = &r;
    });
    return *out;
}

std::vector<RagdollController_Conductor*> Find(engine::World& world, bool ballerina) {
    std::vector<RagdollController_Conductor*> out;
    for (const DriverLook& d : kDrivers)
        if (d.ballerina == ballerina)
            if (engine::SceneObject* t = world.findTemplate(d.name))
                if (auto* r = t->get<RagdollController_Conductor>()) out.push_back(r);
    return out;
}

}  // namespace

RagdollController_Conductor& RagdollTemplates::Register(engine::World& world, const std::string& name,
                                                        const ConductorFigure::Look& look,
                                                        const std::vector<CostumeRef>* costumes) {
    return RegisterFigure(world, name, look, costumes, nullptr);
}

void RagdollTemplates::RegisterDrivers(engine::World& world) {
    for (const DriverLook& d : kDrivers) RegisterFigure(world, d.name, d.look, nullptr, &d.cap);
}

std::vector<RagdollController_Conductor*> RagdollTemplates::Drivers(engine::World& world) { return Find(world, false); }

std::vector<RagdollController_Conductor*> RagdollTemplates::BallerinaDrivers(engine::World& world) {
    return Find(world, true);
}
