/*
 * Switches a jointed figure between held and limp by swapping the drives of its joints.
 * PlayerSetup builds those drives on creation, so it has to run before ActivateRagdoll or
 * DeactivateRagdoll hands one out. AddForce pushes the root body and sends accessories and props
 * off through SendFlying; it leaves the drives alone, since going limp is ActivateRagdoll's work.
 * Each frame refreshes the centre of mass and, while limp, checks whether the figure may sleep.
 * Part and hand handles may be empty, so each lookup is tested before use.
 */
#include "traffic/car/RagdollController_Conductor.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "wardrobe/CostumeSetter.h"

using engine::Vec3;

namespace {

// Below this length a vector counts as zero, which keeps FlingForce from dividing by nothing.
constexpr float kEpsilon = 0.00001f;
constexpr float kVelocityScale = 0.1f;

// Detached, given a body and a box that fits its look, pushed and timed out.
void SendFlying(engine::SceneObject& o, const Vec3& velocityChange, float lifetime) {
    o.setParent(nullptr, true);
    o.setActive(true);
    auto& body = o.add<engine::Body>();
    body.setMass(RagdollController_Conductor::kLooseMass);
    body.addForce(velocityChange, engine::ForceMode::VelocityChange);
    auto& box = o.add<engine::Collider>();
    if (const engine::MeshVisual* v = o.findInChildren<engine::MeshVisual>()) {
        const engine::Bounds b = v->worldBounds();
        // The floor keeps the division below finite when an axis is scaled to zero. World size
        // over scale gives local size: 0.6 across at scale 2 makes a box side of 0.3, and no side
        // goes under 0.05.
        const Vec3 scale = glm::max(o.transform().lossyScale(), Vec3(0.001f));
        box.setBox(o.transform().toLocalPoint(b.center()), glm::max(b.size() / scale, Vec3(0.05f)));
    } else {
        box.setBox(Vec3(0.0f), Vec3(0.2f));
    }
    engine::destroyAfter(o, lifetime);
}

}  // namespace

void ConductorAccessories::ReleaseAccessories(float destroyDelay, const Vec3& force) {
    engine::RandomSource& rng = engine::Random::shared();
    for (auto& h : accessories) {
        engine::SceneObject* o = h.get();
        // Hidden accessories, and those under a hidden parent or none, stay where they are.
        if (!o || !o->parent() || !o->parent()->activeInScene() || !o->activeOwn()) continue;
        // Each accessory draws its own share, so they spread out: a force of length 100 gives
        // speeds from 7.5 to 10.
        const Vec3 v = glm::length(force) < kEpsilon ? Vec3(0.0f) : force * rng.rangeF(0.75f, 1.0f) * kVelocityScale;
        SendFlying(*o, v, destroyDelay);
    }
    // With the list emptied, a second fling releases nothing.
    accessories.clear();
}

void RagdollController_Conductor::onCreated() {
    // Read before the scale is zeroed, because onFrame grows the figure back to this value.
    originalScale = transform().localScale();
    if (scaleOnSpawn) transform().setLocalScale(Vec3(0.0f));
    PlayerSetup();
    IgnoreOwnContacts();
}

// Its parts overlap at every joint; held apart they would only fight the joints (and cost steps).
void RagdollController_Conductor::IgnoreOwnContacts() {
    // Hidden parts are included, so one that is shown later is already exempt.
    const auto colliders = object().findAllInChildren<engine::Collider>(engine::Inactive::Include);
    for (size_t a = 0; a < colliders.size(); ++a)
        for (size_t b = a + 1; b < colliders.size(); ++b) engine::Physics::ignorePair(*colliders[a], *colliders[b]);
}

void RagdollController_Conductor::PlayerSetup() {
    BalanceOn = engine::JointDrive{balanceStrength, 0.0f};
    PoseOn = engine::JointDrive{limbStrength, 0.0f};
    CoreStiffness = engine::JointDrive{coreStrength, 0.0f};
    DriveOff = engine::JointDrive{kDriveOffStrength, 0.0f};
    if (engine::SceneObject* root = Ragdoll_Parts[0].get()) {
        LocalRootPosition = root->transform().localPosition();
        LocalRootRotation = root->transform().localRotation();
    }
    for (int i = 1; i <= 10; ++i)
        if (engine::Joint6* j = PartJoint(i)) _targets[static_cast<size_t>(i)] = j->targetRotation();
}

// Null for an index out of range, an empty handle or a part without a body; callers test for it.
engine::Body* RagdollController_Conductor::PartBody(int index) const {
    if (index < 0 || index >= kParts) return nullptr;
    engine::SceneObject* o = Ragdoll_Parts[static_cast<size_t>(index)].get();
    return o ? o->get<engine::Body>() : nullptr;
}

engine::Joint6* RagdollController_Conductor::PartJoint(int index) const {
    if (index < 0 || index >= kParts) return nullptr;
    engine::SceneObject* o = Ragdoll_Parts[static_cast<size_t>(index)].get();
    return o ? o->get<engine::Joint6>() : nullptr;
}

void RagdollController_Conductor::SetDrive(int index, const engine::JointDrive& drive) {
    if (engine::Joint6* j = PartJoint(index)) {
        j->setTwistDrive(drive);
        j->setSwingDrive(drive);
    }
}

void RagdollController_Conductor::onFrame() {
    UpdateCentreOfMass();
    if (isRagdoll) SettleWhenStill(engine::Time::delta());
    if (scaleOnSpawn) {
        // Unscaled time lets the figure grow even while the game is slowed. A 0.02 s frame closes
        // a tenth of the remaining gap; the clamp stops frames longer than 0.2 s from
        // overshooting.
        const float k = std::clamp(kGrowSpeed * engine::Time::unscaledDelta(), 0.0f, 1.0f);
        transform().setLocalScale(glm::mix(transform().localScale(), originalScale, k));
    }
}

// A limp figure on the road never quite stops by itself: its weak drives and round hands and head
// creep and rattle on, so the physics would keep all of it awake for good. Once every part has been
// nearly still for a while it is put to sleep whole; a car or a push wakes it.
void RagdollController_Conductor::SettleWhenStill(float dt) {
    bool still = true, awake = false;
    auto look = [&](const engine::Body* b) {
        if (!b) return;
        // A sleeping part neither counts as moving nor as awake, so a figure that is wholly asleep
        // keeps the timer at zero and is not put to sleep again.
        if (b->sleeping()) return;
        awake = true;
        still = still && glm::length(b->velocity()) < kStillSpeed && glm::length(b->angularVelocity()) < kStillSpin;
    };
    for (int i = 0; i < kParts; ++i) look(PartBody(i));
    look(RightHand.get());
    look(LeftHand.get());
    // One moving part restarts the count, so the stillness must be unbroken: about 25 frames of
    // 0.02 s.
    _stillFor = awake && still ? _stillFor + dt : 0.0f;
    if (_stillFor < kSettleSeconds) return;
    _stillFor = 0.0f;
    for (int i = 0; i < kParts; ++i)
        if (engine::Body* b = PartBody(i)) b->sleep();
    for (auto* h : {&RightHand, &LeftHand})
        if (engine::Body* b = h->get()) b->sleep();
}

// Mean of the part positions weighted by mass, without the hands: 10 kg at x = 0 and 30 kg at x =
// 4 give x = 3. With no mass found the last point stands.
void RagdollController_Conductor::UpdateCentreOfMass() {
    Vec3 sum(0.0f);
    float mass = 0.0f;
    for (int i = 0; i < kParts; ++i)
        if (engine::Body* b = PartBody(i)) {
            sum += b->mass() * b->object().transform().position();
            mass += b->mass();
        }
    if (mass <= 0.0f) return;
    CenterOfMassPoint = sum / mass;
    if (engine::SceneObject* marker = COMP.get()) marker->transform().setPosition(CenterOfMassPoint);
}

// The hands are not in Ragdoll_Parts, so SetDrive can't reach them by index.
void RagdollController_Conductor::SetHandDrives(const engine::JointDrive& drive) {
    for (auto* h : {&RightHand, &LeftHand})
        if (engine::Body* b = h->get())
            if (auto* j = b->object().get<engine::Joint6>()) {
                j->setTwistDrive(drive);
                j->setSwingDrive(drive);
            }
}

void RagdollController_Conductor::ActivateRagdoll() {
    isRagdoll = true;
    balanced = false;
    SetDrive(0, DriveOff);
    // Index 1, the Body, is passed over here and in DeactivateRagdoll, so its joint keeps the
    // drive it already had.
    for (int i = 2; i < kParts; ++i) SetDrive(i, DriveOff);
    // The hands go with the forearms: a stiff wrist on a limp arm rattles on the road and keeps the
    // whole figure from coming to rest.
    SetHandDrives(DriveOff);
    // The sound plays only at normal game speed or faster, and needs the root for its place.
    if (engine::Time::scale() >= 1.0f && collisionSoundBank)
        if (engine::SceneObject* root = Ragdoll_Parts[0].get()) collisionSoundBank->PlayAtPosition(root->transform().position(), root);
}

void RagdollController_Conductor::DeactivateRagdoll() {
    isRagdoll = false;
    balanced = true;
    SetDrive(0, BalanceOn);
    for (int i = 2; i < kParts; ++i) SetDrive(i, PoseOn);
    SetHandDrives(PoseOn);
    ResetPose = true;
}

// Clears the bodies' speeds and the joints' speed targets together, so neither carries old motion
// on.
void RagdollController_Conductor::ResetForces() {
    for (int i = 0; i < kParts; ++i) {
        if (engine::Body* b = PartBody(i)) {
            b->setVelocity(Vec3(0.0f));
            b->setAngularVelocity(Vec3(0.0f));
        }
        if (engine::Joint6* j = PartJoint(i)) {
            j->setTargetAngularVelocity(Vec3(0.0f));
            j->setTargetVelocity(Vec3(0.0f));
        }
    }
}

// Height difference is ignored. From (0, 0, 0) to a root at (3, 0, 4) the direction is (0.6, 0,
// 0.8); force 100 with a draw of 0.5 gives (30, 50, 80). When both points coincide, only the
// upward part is left.
Vec3 RagdollController_Conductor::FlingForce(const Vec3& from, const Vec3& root, float force, float upDraw) {
    Vec3 d(root.x - from.x, 0.0f, root.z - from.z);
    const float len = glm::length(d);
    d = len < kEpsilon ? Vec3(0.0f) : d / len;
    return Vec3(d.x * 0.5f * force, upDraw * force, d.z * force);
}

void RagdollController_Conductor::AddForce(const Vec3& pos, float force) {
    engine::SceneObject* root = Ragdoll_Parts[0].get();
    if (!root) return;
    engine::RandomSource& rng = engine::Random::shared();
    // One draw serves the root, the accessories and the props, so they leave in the same
    // direction.
    const Vec3 F = FlingForce(pos, root->transform().position(), force, rng.rangeF(0.4f, 0.75f));
    // Only the root is pushed; the joints pull the other parts along.
    if (engine::Body* b = PartBody(0)) b->addForce(F * kFlingLift, engine::ForceMode::Impulse);
    if (ConductorAccessories* a = accessories.get()) a->ReleaseAccessories(kAccessoryLifetime, F);
    if (CostumeSetter* setter = costumeSetter.get())
        for (engine::Transform* prop : setter->GetActiveProps())
            SendFlying(prop->object(), F * rng.rangeF(0.25f, 0.5f) * kVelocityScale, kPropLifetime);
}

void RagdollController_Conductor::ToggleMouthVisibility(bool visible) {
    if (engine::SceneObject* m = mouth.get()) m->setActive(visible);
}

void RagdollController_Conductor::SetKinematic(bool value) {
    for (int i = 0; i < kParts; ++i)
        if (engine::Body* b = PartBody(i)) b->setKinematic(value);
    for (auto* h : {&RightHand, &LeftHand})
        if (engine::Body* b = h->get()) b->setKinematic(value);
}
