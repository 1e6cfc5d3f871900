/*
 * Stores a joint's settings and reports changes to the physics world it is registered with.
 * Enabling adds it to the current world; world_ and rec_ are never assigned here, only read.
 * Setters store the value first and then notify through rec_, so a joint without a record just
 * keeps the value.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// world_ and rec_ stay null, so a copy does not share the original's registration. A copy of a
// disconnected joint is disconnected too.
Joint::Joint(const Joint& o)
    : Component(o),
      anchor_(o.anchor_),
      axis_(o.axis_),
      secondary_(o.secondary_),
      connected_(o.connected_),
      disconnected_(o.disconnected_) {}

Joint::~Joint() {
    if (world_) world_->remove(*this);
}

void Joint::onEnabled() {
    PhysicsWorld::current().add(*this);
}

void Joint::onDisabled() {
    if (world_) world_->remove(*this);
}

bool Joint::acceptFinite(const Vec3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

bool Joint::acceptFinite(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

Body* Joint::connectedBody() const {
    return connected_.get();
}

void Joint::setConnectedBody(Body* body) {
    connected_ = Handle<Body>(body);
    frameChanged();
}

void Joint::setAnchor(const Vec3& p) {
    if (!acceptFinite(p, "Joint.setAnchor")) return;
    anchor_ = p;
    frameChanged();
}

void Joint::setAxis(const Vec3& a) {
    if (!acceptFinite(a, "Joint.setAxis")) return;
    axis_ = a;
    frameChanged();
}

void Joint::setSecondaryAxis(const Vec3& a) {
    if (!acceptFinite(a, "Joint.setSecondaryAxis")) return;
    secondary_ = a;
    frameChanged();
}

bool Joint::connected() const {
    // A record may hold no constraint, so both are tested.
    return rec_ && rec_->constraint;
}

void Joint::disconnect() {
    disconnected_ = true;
    // A set rec_ requires a set world_; without a record the flag alone keeps the disconnection.
    if (rec_) world_->dropConstraint(*rec_);
}

void Joint::beforeStep(btTypedConstraint&, float) const {}

void Joint::settingsChanged() {
    if (rec_) world_->jointChanged(*rec_, false);
}

void Joint::frameChanged() {
    // true tells the world that the frames changed too, not just settings such as limits.
    if (rec_) world_->jointChanged(*rec_, true);
}

btTypedConstraint* Joint::constraint() const {
    return rec_ ? rec_->constraint.get() : nullptr;
}

}  // namespace engine
