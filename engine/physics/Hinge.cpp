#include "engine/physics/Hinge.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Slower hits stop dead, so a hinge resting on its stop does not chatter.
constexpr float kMinBounceSpeed = 0.5f;  // rad/s

bool movable(const btRigidBody& b) {
    return b.getInvMass() > 0.0f;
}

// Adds dw about n to a body turning about a fixed pivot: its centre moves with the turn.
void turnAboutPivot(btRigidBody& body, const btVector3& n, float dw, const btVector3& pivot) {
    const btVector3 w = n * dw;
    body.setAngularVelocity(body.getAngularVelocity() + w);
    body.setLinearVelocity(body.getLinearVelocity() + w.cross(body.getCenterOfMassPosition() - pivot));
    body.activate(true);
}

// Bullet's hinge turns about its frames' z; ours about x. Cycling the axes keeps the frame proper.
btTransform toHingeFrame(const btTransform& f) {
    const btMatrix3x3& b = f.getBasis();
    btMatrix3x3 cycled(b[0][1], b[0][2], b[0][0], b[1][1], b[1][2], b[1][0], b[2][1], b[2][2], b[2][0]);
    return btTransform(cycled, f.getOrigin());
}

}  // namespace

void Hinge::setUseLimits(bool on) {
    useLimits_ = on;
    settingsChanged();
}

void Hinge::setLimits(float minDegrees, float maxDegrees) {
    if (!acceptFinite(minDegrees, "Hinge.setLimits") || !acceptFinite(maxDegrees, "Hinge.setLimits")) return;
    min_ = std::min(minDegrees, maxDegrees);
    max_ = std::max(minDegrees, maxDegrees);
    settingsChanged();
}

void Hinge::setBounciness(float b) {
    if (!acceptFinite(b, "Hinge.setBounciness")) return;
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    settingsChanged();
}

float Hinge::angle() const {
    auto* c = static_cast<btHingeConstraint*>(constraint());
    // Bullet's angle runs opposite to ours: it measures the connected frame in this one.
    return c ? -c->getHingeAngle() * math::kRadToDeg : 0.0f;
}

std::unique_ptr<btTypedConstraint> Hinge::makeConstraint(btRigidBody& connected, btRigidBody& self,
                                                         const btTransform& frameConnected,
                                                         const btTransform& frameSelf) const {
    return std::make_unique<btHingeConstraint>(connected, self, toHingeFrame(frameConnected),
                                               toHingeFrame(frameSelf));
}

void Hinge::setFrames(btTypedConstraint& c, const btTransform& frameConnected,
                      const btTransform& frameSelf) const {
    static_cast<btHingeConstraint&>(c).setFrames(toHingeFrame(frameConnected), toHingeFrame(frameSelf));
}

// Bullet's own limit bounce fights the pivot and loses most of the speed, so the limit here only
// stops; beforeStep does the bouncing.
void Hinge::configure(btTypedConstraint& typed) const {
    auto& c = static_cast<btHingeConstraint&>(typed);
    if (useLimits_) {
        c.setLimit(-max_ * math::kDegToRad, -min_ * math::kDegToRad, 0.9f, 0.3f, 0.0f);
    } else {
        c.setLimit(1.0f, -1.0f);  // low above high: free
    }
}

}  // namespace engine

namespace engine {

// A hit this step reverses the relative turning speed, scaled by the bounciness. With one side
// immovable the other turns about the pivot as a whole; two free bodies share an impulse.
void Hinge::beforeStep(btTypedConstraint& typed, float dt) const {
    if (!useLimits_ || bounciness_ <= 0.0f) return;
    auto& c = static_cast<btHingeConstraint&>(typed);
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    const btVector3 n = a.getCenterOfMassTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
    const float angle = -c.getHingeAngle();
    const float v = n.dot(b.getAngularVelocity() - a.getAngularVelocity());
    const bool hitsLow = v < -kMinBounceSpeed && angle + v * dt <= min_ * math::kDegToRad;
    const bool hitsHigh = v > kMinBounceSpeed && angle + v * dt >= max_ * math::kDegToRad;
    if (!hitsLow && !hitsHigh) return;
    const float dv = -(1.0f + bounciness_) * v;
    const btVector3 pivot = b.getCenterOfMassTransform() * c.getBFrame().getOrigin();
    if (!movable(a)) return turnAboutPivot(b, n, dv, pivot);
    if (!movable(b)) return turnAboutPivot(a, n, -dv, pivot);
    const float k = n.dot(a.getInvInertiaTensorWorld() * n) + n.dot(b.getInvInertiaTensorWorld() * n);
    if (!(k > 0.0f)) return;
    b.applyTorqueImpulse(n * (dv / k));
    a.applyTorqueImpulse(-n * (dv / k));
    a.activate(true);
    b.activate(true);
}

}  // namespace engine
