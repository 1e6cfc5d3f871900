/*
 * Holds a rigid body's settings and passes them to its Bullet body. Setters that take floats or
 * vectors refuse non-finite input before storing anything; after that some write only a field,
 * some also write to Bullet at once, and changes to mass, freezes, centre of mass or kinematic
 * state go through structureChanged(). Forces and torques are summed per mode in world space, with
 * pending_ marking that there is something to apply. Nothing here assigns world_ or rec_:
 * onEnabled() hands the body to the current PhysicsWorld, and while rec_ is null the getters fall
 * back to stored values or zero.
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The solid colliders this body carries: its object and descendants up to the next running body.
void collectSolid(const SceneObject& obj, const Body& self, std::vector<const Collider*>& out) {
    if (!obj.alive() || !obj.activeInScene()) return;
    // A nested body that is running owns its own branch; one that is not is walked through, so its
    // colliders count for self.
    if (Body* b = obj.get<Body>(); b && b != &self && b->running()) return;
    for (const Collider* c : obj.getAll<Collider>())
        if (c->running() && !c->trigger()) out.push_back(c);
    for (const SceneObject* child : obj.children()) collectSolid(*child, self, out);
}

}  // namespace

// Pending forces, world_ and rec_ stay at their defaults: a copied rec_ would have two bodies
// driving one Bullet body.
Body::Body(const Body& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      freeze_(o.freeze_),
      maxAngularSpeed_(o.maxAngularSpeed_),
      restsApart_(o.restsApart_),
      restsFirm_(o.restsFirm_),
      sleepSpeed_(o.sleepSpeed_),
      sleepSpin_(o.sleepSpin_),
      sleepDelay_(o.sleepDelay_),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      localCom_(o.localCom_),
      comOverridden_(o.comOverridden_) {}

Body::~Body() {
    if (world_) world_->remove(*this);
}

void Body::onEnabled() {
    PhysicsWorld::current().add(*this);
}

void Body::onDisabled() {
    if (world_) world_->remove(*this);
}

bool Body::acceptFinite(const Vec3& v, const char* what) const {
    if (finite(v)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

bool Body::acceptFinite(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

void Body::structureChanged() {
    if (rec_) world_->bodyChanged(*rec_);
}

void Body::wake() {
    if (rec_ && rec_->inWorld) rec_->rb->activate(true);
}

void Body::setMass(float m) {
    if (!acceptFinite(m, "Body.setMass")) return;
    // An unchanged mass must not rebuild the body: that drops its contacts and warm starting.
    const float clamped = std::max(m, kMinMass);
    if (clamped == mass_) return;
    mass_ = clamped;
    structureChanged();
}

void Body::setDrag(float d) {
    if (acceptFinite(d, "Body.setDrag")) drag_ = std::max(0.0f, d);
}

void Body::setAngularDrag(float d) {
    if (acceptFinite(d, "Body.setAngularDrag")) angularDrag_ = std::max(0.0f, d);
}

void Body::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    wake();
}

void Body::setKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    velocity_ = angularVelocity_ = Vec3(0.0f);
    // Forces queued while the body was dynamic must not outlast the switch and act once it is
    // dynamic again.
    forces_.fill(Vec3(0.0f));
    torques_.fill(Vec3(0.0f));
    pending_ = false;
    if (rec_) {
        rec_->rb->setLinearVelocity(btVector3(0, 0, 0));
        rec_->rb->setAngularVelocity(btVector3(0, 0, 0));
        rec_->stepVelocity = rec_->stepAngular = Vec3(0.0f);
    }
    structureChanged();
}

// Bits outside FreezeAll are masked before comparing: flags of 65 become 1, FreezePositionX, and
// change nothing if that is already the whole setting.
void Body::setFreeze(uint32_t flags) {
    if ((flags & FreezeAll) == freeze_) return;
    freeze_ = flags & FreezeAll;
    structureChanged();
}

void Body::setMaxAngularSpeed(float w) {
    if (acceptFinite(w, "Body.setMaxAngularSpeed")) maxAngularSpeed_ = std::max(0.0f, w);
}

void Body::setSleepSpeeds(float metresPerSecond, float radiansPerSecond) {
    if (!acceptFinite(metresPerSecond, "Body.setSleepSpeeds") || !acceptFinite(radiansPerSecond, "Body.setSleepSpeeds"))
        return;
    sleepSpeed_ = std::max(0.0f, metresPerSecond);
    sleepSpin_ = std::max(0.0f, radiansPerSecond);
    if (rec_) rec_->rb->setSleepingThresholds(sleepSpeed_, sleepSpin_);
}

void Body::setSleepDelay(float seconds) {
    if (!acceptFinite(seconds, "Body.setSleepDelay")) return;
    sleepDelay_ = std::clamp(seconds, 0.0f, kSleepDelay);
}

Vec3 Body::velocity() const {
    if (kinematic_) return rec_ ? rec_->stepVelocity : Vec3(0.0f);
    return rec_ ? bt::vec(rec_->rb->getLinearVelocity()) : velocity_;
}

Vec3 Body::angularVelocity() const {
    if (kinematic_) return rec_ ? rec_->stepAngular : Vec3(0.0f);
    return rec_ ? bt::vec(rec_->rb->getAngularVelocity()) : angularVelocity_;
}

void Body::setVelocity(const Vec3& v) {
    if (!acceptFinite(v, "Body.setVelocity") || kinematic_) return;
    velocity_ = v;
    if (rec_) rec_->rb->setLinearVelocity(bt::vec(v));
    wake();
}

void Body::setAngularVelocity(const Vec3& w) {
    if (!acceptFinite(w, "Body.setAngularVelocity") || kinematic_) return;
    angularVelocity_ = w;
    if (rec_) rec_->rb->setAngularVelocity(bt::vec(w));
    wake();
}

// Adds the spin's share, w x r: turning at 2 rad/s about +y, a point 3 m along +x from the centre
// of mass gains (0, 0, -6).
Vec3 Body::pointVelocity(const Vec3& p) const {
    return velocity() + glm::cross(angularVelocity(), p - worldCentreOfMass());
}

Vec3 Body::localCentreOfMass() const {
    if (comOverridden_) return localCom_;
    return rec_ ? bt::vec(rec_->principal.getOrigin()) : Vec3(0.0f);
}

void Body::setLocalCentreOfMass(const Vec3& p) {
    if (!acceptFinite(p, "Body.setLocalCentreOfMass")) return;
    // resetCentreOfMass() leaves localCom_ as it was, so an equal point counts as unchanged only
    // while the override is on.
    if (comOverridden_ && p == localCom_) return;
    localCom_ = p;
    comOverridden_ = true;
    structureChanged();
}

void Body::resetCentreOfMass() {
    if (!comOverridden_) return;
    comOverridden_ = false;
    structureChanged();
}

Vec3 Body::worldCentreOfMass() const {
    return transform().position() + transform().rotation() * localCentreOfMass();
}

Vec3 Body::inertia() const {
    return rec_ ? rec_->inertia : Vec3(0.0f);
}

// Modes are summed apart because mass and time step enter each differently; the enum's value is
// the index, so a fifth mode would need larger arrays.
void Body::accumulate(std::array<Vec3, 4>& sums, const Vec3& v, ForceMode mode) {
    sums[static_cast<size_t>(mode)] += v;
    pending_ = true;
    wake();
}

void Body::addForce(const Vec3& f, ForceMode mode) {
    if (!acceptFinite(f, "Body.addForce") || kinematic_) return;
    accumulate(forces_, f, mode);
}

void Body::addLocalForce(const Vec3& f, ForceMode mode) {
    if (!acceptFinite(f, "Body.addLocalForce") || kinematic_) return;
    // Turned to world space now, so the force keeps this direction even if the body rotates before
    // the step.
    accumulate(forces_, transform().rotation() * f, mode);
}

void Body::addForceAt(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (!acceptFinite(f, "Body.addForceAt") || !acceptFinite(p, "Body.addForceAt") || kinematic_) return;
    accumulate(forces_, f, mode);
    // The lever arm is taken at the time of the call: 10 along +z, applied 2 m along +x from the
    // centre of mass, adds a torque of (0, -20, 0).
    accumulate(torques_, glm::cross(p - worldCentreOfMass(), f), mode);
}

void Body::addTorque(const Vec3& t, ForceMode mode) {
    if (!acceptFinite(t, "Body.addTorque") || kinematic_) return;
    accumulate(torques_, t, mode);
}

void Body::addLocalTorque(const Vec3& t, ForceMode mode) {
    if (!acceptFinite(t, "Body.addLocalTorque") || kinematic_) return;
    accumulate(torques_, transform().rotation() * t, mode);
}

void Body::addExplosion(float force, const Vec3& centre, float radius, float lift, ForceMode mode) {
    if (!acceptFinite(force, "Body.addExplosion") || !acceptFinite(centre, "Body.addExplosion") ||
        !acceptFinite(radius, "Body.addExplosion") || !acceptFinite(lift, "Body.addExplosion") || kinematic_)
        return;
    const Vec3 com = worldCentreOfMass();
    const Vec3 p = hasColliders() ? bounds().closestPoint(centre) : com;
    const float d = math::distance(p, centre);
    // Linear falloff measured from the real centre, not the lowered one: radius 10 and distance
    // 2.5 give 0.75. A radius of zero or less means full strength at any distance.
    const float factor = radius <= 0.0f ? 1.0f : (d >= radius ? 0.0f : 1.0f - d / radius);
    const Vec3 lowered = centre - Vec3(0.0f, lift, 0.0f);
    Vec3 dir = math::normalized(p - lowered);
    // p equals the lowered centre when the blast lies inside the box and lift is 0; the push then
    // goes out through the centre of mass, or straight up if that coincides too.
    if (dir == Vec3(0.0f)) dir = math::normalized(com - lowered);
    if (dir == Vec3(0.0f)) dir = Vec3(0.0f, 1.0f, 0.0f);
    addForceAt(dir * force * factor, p, mode);
}

void Body::sleep() {
    if (!rec_ || !rec_->inWorld || kinematic_) return;
    // Bullet would keep these velocities through sleep and the body would move off with them on
    // waking.
    rec_->rb->setLinearVelocity(btVector3(0, 0, 0));
    rec_->rb->setAngularVelocity(btVector3(0, 0, 0));
    rec_->rb->setActivationState(ISLAND_SLEEPING);
}

void Body::wakeUp() {
    wake();
}

// isActive() stays true while Bullet is only waiting to put the body to sleep, so that state
// counts as awake.
bool Body::sleeping() const {
    return rec_ && rec_->inWorld && !rec_->kinematic && !rec_->rb->isActive();
}

bool Body::hasColliders() const {
    std::vector<const Collider*> found;
    collectSolid(object(), *this, found);
    return !found.empty();
}

Bounds Body::bounds() const {
    std::vector<const Collider*> found;
    collectSolid(object(), *this, found);
    if (found.empty()) {
        const Vec3 com = worldCentreOfMass();
        return Bounds{com, com};
    }
    // Starts from a real box, because a default Bounds sits at the world origin and would stretch
    // the union to reach it.
    Bounds b = found.front()->worldBounds();
    for (size_t i = 1; i < found.size(); ++i) b.encapsulate(found[i]->worldBounds());
    return b;
}

}  // namespace engine
