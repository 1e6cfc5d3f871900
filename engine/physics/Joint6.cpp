#include "engine/physics/Joint6.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Rotation vector (axis * angle, radians) of q, the short way round.
btVector3 rotationVector(btQuaternion q) {
    if (q.w() < 0.0f) q = -q;
    btVector3 v(q.x(), q.y(), q.z());
    const float s = v.length();
    if (s < 1e-7f) return v * 2.0f;
    return v * (2.0f * std::atan2(s, q.w()) / s);
}

// One axis of a drive as an implicit (backward Euler) spring-damper: stable for any step and any
// stiffness. Returns the impulse that takes the relative speed v to the implied new speed.
float driveImpulse(const JointDrive& d, float effectiveMass, float error, float v, float targetV, float dt) {
    const float m = effectiveMass;
    const float k = d.spring, c = d.damper;
    const float vNext = (m * v - k * dt * error + c * dt * targetV) / (m + c * dt + k * dt * dt);
    const float limit = d.maxForce * dt;
    return std::clamp(m * (vNext - v), -limit, limit);
}

// Bullet's default corrects a fifth of a limit's overshoot per step: a foot or knee landing under the
// body bent 20 to 30 degrees past its limit before it came back.
constexpr float kLimitErp = 0.9f;

// When a joint with its own limit iterations takes them (nearLimit).
constexpr float kLimitMarginDegrees = 5.0f;
constexpr float kTearSpeed = 0.5f;  // m/s
constexpr float kRestingSpin = 0.5f;   // rad/s between the two ends
constexpr float kRestingSpeed = 0.3f;  // m/s of either end
constexpr float kLyingSpin = 1.0f;     // rad/s about one axis
// When a side of an axis's range sits out a step (chooseSides): farther from it than this margin
// plus what the ends' spin, and their speed turned about a limb's length, could cover in the step.
constexpr float kOpenMarginDegrees = 10.0f;
constexpr float kLimbLever = 0.5f;  // m

bool movable(const btRigidBody& b) {
    return b.getInvMass() > 0.0f;
}

// Inverse inertia of one body about n. Pinned to something immovable, the body turns about the
// pivot, so its inertia there counts; otherwise the centre-of-mass inertia, which can only make the
// drive softer than asked, never unstable.
float inverseInertia(const btRigidBody& body, const btVector3& n, const btVector3& pivot, bool aboutPivot) {
    if (!movable(body)) return 0.0f;
    const float inv = n.dot(body.getInvInertiaTensorWorld() * n);
    if (!aboutPivot || !(inv > 0.0f)) return inv;
    btVector3 r = pivot - body.getCenterOfMassPosition();
    r -= n * n.dot(r);
    return 1.0f / (1.0f / inv + r.length2() / body.getInvMass());
}

// Bullet's six-axis constraint with only the limit rows a step can use: Bullet gives a limited
// angular axis a row for each side in every step, though within a step it can only run into the
// side it stands near. The rows kept are the ones Bullet makes, in its order.
class Constraint6 final : public btGeneric6DofSpring2Constraint {
  public:
    using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;

    static constexpr unsigned kAllSides = 0x3f;
    // Bits 2i and 2i + 1: the low and the high side of angular axis i take part in this step.
    unsigned sides = kAllSides;
    // The transforms were calculated for this step, before the solve, so getInfo1 need not redo them.
    bool fresh = false;

    void getInfo1(btConstraintInfo1* info) override {
        if (!fresh) calculateTransforms();
        fresh = false;
        int rows = 0;
        for (int i = 0; i < 3; ++i) {
            const int limit = m_linearLimits.m_currentLimit[i];
            rows += limit == 4 ? 2 : limit != 0 ? 1 : 0;
            rows += m_linearLimits.m_enableMotor[i] ? 1 : 0;
            rows += m_linearLimits.m_enableSpring[i] ? 1 : 0;
        }
        for (int i = 0; i < 3; ++i) {
            testAngularLimitMotor(i);
            const int limit = m_angularLimits[i].m_currentLimit;
            if (limit == 4)
                rows += ((sides >> (2 * i)) & 1u) + ((sides >> (2 * i + 1)) & 1u);
            else if (limit != 0)
                ++rows;
        }
        info->m_numConstraintRows = rows;
        info->nub = 0;
    }

    void getInfo2(btConstraintInfo2* info) override {
        const btVector3& wA = m_rbA.getAngularVelocity();
        const btVector3& wB = m_rbB.getAngularVelocity();
        int row = 0;
        for (int i = 0; i < 3; ++i) {
            btRotationalLimitMotor2& m = m_angularLimits[i];
            if (m.m_currentLimit == 0) continue;
            const int flags = m_flags >> ((i + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
            if (!(flags & BT_6DOF_FLAGS_CFM_STOP2)) m.m_stopCFM = info->cfm[0];
            if (!(flags & BT_6DOF_FLAGS_ERP_STOP2)) m.m_stopERP = info->erp;
            const btVector3 axis = getAxis(i);
            const btScalar vel = wA.dot(axis) - wB.dot(axis);
            const btScalar gain = info->fps * m.m_stopERP;
            auto emit = [&](btScalar error, btScalar lower, btScalar upper) {
                const int at = row++ * info->rowskip;
                for (int k = 0; k < 3; ++k) {
                    info->m_J1angularAxis[at + k] = axis[k];
                    info->m_J2angularAxis[at + k] = -axis[k];
                }
                info->m_constraintError[at] = error;
                info->m_lowerLimit[at] = lower;
                info->m_upperLimit[at] = upper;
                info->cfm[at] = m.m_stopCFM;
            };
            if (m.m_currentLimit != 4) {
                emit(gain * m.m_currentLimitError * -1, -SIMD_INFINITY, SIMD_INFINITY);
                continue;
            }
            // Coming at a side faster than the step allows, Bullet's bounce term stops the turn there.
            if (sides & (1u << (2 * i))) {
                btScalar error = gain * m.m_currentLimitError * -1;
                if (error - vel * m.m_stopERP > 0) {
                    const btScalar bounce = -m.m_bounce * vel;
                    if (bounce > error) error = bounce;
                }
                emit(error, 0, SIMD_INFINITY);
            }
            if (sides & (2u << (2 * i))) {
                btScalar error = gain * m.m_currentLimitErrorHi * -1;
                if (error - vel * m.m_stopERP < 0) {
                    const btScalar bounce = -m.m_bounce * vel;
                    if (bounce < error) error = bounce;
                }
                emit(error, -SIMD_INFINITY, 0);
            }
        }
        if (!lockedBetweenBodies()) {
            setLinearLimits(info, row, m_rbA.getCenterOfMassTransform(), m_rbB.getCenterOfMassTransform(),
                            m_rbA.getLinearVelocity(), m_rbB.getLinearVelocity(), wA, wB);
            return;
        }
        // Bullet's rows for a locked anchor between two moving bodies, without its general set-up.
        const btVector3 relA = m_calculatedTransformA.getOrigin() - m_rbA.getCenterOfMassPosition();
        const btVector3 relB = m_calculatedTransformB.getOrigin() - m_rbB.getCenterOfMassPosition();
        for (int i = 0; i < 3; ++i) {
            const int flags = m_flags >> (i * BT_6DOF_FLAGS_AXIS_SHIFT2);
            const btScalar cfm =
                (flags & BT_6DOF_FLAGS_CFM_STOP2) ? m_linearLimits.m_stopCFM[i] : info->cfm[0];
            const btScalar erp =
                (flags & BT_6DOF_FLAGS_ERP_STOP2) ? m_linearLimits.m_stopERP[i] : info->erp;
            const btVector3 axis = m_calculatedTransformA.getBasis().getColumn(i);
            const btVector3 armA = relA.cross(axis), armB = relB.cross(axis);
            const int at = row++ * info->rowskip;
            for (int k = 0; k < 3; ++k) {
                info->m_J1linearAxis[at + k] = axis[k];
                info->m_J2linearAxis[at + k] = -axis[k];
                info->m_J1angularAxis[at + k] = armA[k];
                info->m_J2angularAxis[at + k] = -armB[k];
            }
            info->m_constraintError[at] = info->fps * erp * m_linearLimits.m_currentLimitError[i] * 1;
            info->m_lowerLimit[at] = -SIMD_INFINITY;
            info->m_upperLimit[at] = SIMD_INFINITY;
            info->cfm[at] = cfm;
        }
    }

  private:
    bool lockedBetweenBodies() const {
        if (m_hasStaticBody) return false;
        for (int i = 0; i < 3; ++i)
            if (m_linearLimits.m_currentLimit[i] != 3 || m_linearLimits.m_enableMotor[i] ||
                m_linearLimits.m_enableSpring[i])
                return false;
        return true;
    }
};

}  // namespace

JointMotion Joint6::motion(int axis) const {
    return axis >= 0 && axis < 6 ? motions_[axis] : JointMotion::Free;
}

void Joint6::setMotion(int axis, JointMotion m) {
    if (axis < 0 || axis >= 6) {
        Log::error("[Physics] Joint6.setMotion on \"" + object().name() + "\": axis " + std::to_string(axis) +
                   " is not 0-5.");
        return;
    }
    motions_[axis] = m;
    settingsChanged();
}

void Joint6::setLinearMotion(JointMotion m) {
    for (int i = 0; i < 3; ++i) motions_[i] = m;
    settingsChanged();
}

void Joint6::setAngularMotion(JointMotion m) {
    for (int i = 3; i < 6; ++i) motions_[i] = m;
    settingsChanged();
}

void Joint6::setLinearLimit(float metres) {
    if (!acceptFinite(metres, "Joint6.setLinearLimit")) return;
    linearLimit_ = std::fabs(metres);
    settingsChanged();
}

void Joint6::setTwistLimits(float low, float high) {
    if (!acceptFinite(low, "Joint6.setTwistLimits") || !acceptFinite(high, "Joint6.setTwistLimits")) return;
    lowTwist_ = std::min(low, high);
    highTwist_ = std::max(low, high);
    settingsChanged();
}

void Joint6::setSwingLimits(float y, float z) {
    if (!acceptFinite(y, "Joint6.setSwingLimits") || !acceptFinite(z, "Joint6.setSwingLimits")) return;
    swingY_ = std::fabs(y);
    swingZ_ = std::fabs(z);
    settingsChanged();
}

bool Joint6::acceptDrive(const JointDrive& d, const char* what) const {
    if (!acceptFinite(d.spring, what) || !acceptFinite(d.damper, what)) return false;
    if (std::isnan(d.maxForce)) {
        Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
                   "\" refused a NaN max force.");
        return false;
    }
    return true;
}

void Joint6::changeDrive(JointDrive& drive, const JointDrive& d, const char* what) {
    if (!acceptDrive(d, what)) return;
    const JointDrive next{std::max(0.0f, d.spring), std::max(0.0f, d.damper), std::fabs(d.maxForce)};
    if (next.spring == drive.spring && next.damper == drive.damper && next.maxForce == drive.maxForce) return;
    drive = next;
    wakeEnds();
}

void Joint6::setTwistDrive(const JointDrive& d) {
    changeDrive(twist_, d, "Joint6.setTwistDrive");
}

void Joint6::setSwingDrive(const JointDrive& d) {
    changeDrive(swing_, d, "Joint6.setSwingDrive");
}

void Joint6::setLinearDrive(const JointDrive& d) {
    changeDrive(linear_, d, "Joint6.setLinearDrive");
}

// Sleeping ends are not driven (beforeStep), so a new drive or target must wake them to act.
void Joint6::wakeEnds() const {
    btTypedConstraint* c = constraint();
    if (!c) return;
    // A firm body asleep is static to Bullet until woken, so it is woken by force.
    for (btRigidBody* b : {&c->getRigidBodyA(), &c->getRigidBodyB()}) {
        const bool held = b->isStaticObject() && b->getUserIndex() == detail::kBodyTag;
        if ((movable(*b) || held) && !b->isActive()) b->activate(true);
    }
}

void Joint6::setTargetRotation(const Quat& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        glm::length(q) < 1e-6f) {
        Log::error("[Physics] Joint6.setTargetRotation on \"" + object().name() +
                   "\" refused an invalid rotation.");
        return;
    }
    const Quat next = glm::normalize(q);
    if (next == targetRotation_) return;
    targetRotation_ = next;
    wakeEnds();
}

void Joint6::setTargetAngularVelocity(const Vec3& w) {
    if (!acceptFinite(w, "Joint6.setTargetAngularVelocity") || w == targetAngular_) return;
    targetAngular_ = w;
    wakeEnds();
}

void Joint6::setTargetPosition(const Vec3& p) {
    if (!acceptFinite(p, "Joint6.setTargetPosition") || p == targetPosition_) return;
    targetPosition_ = p;
    wakeEnds();
}

void Joint6::setTargetVelocity(const Vec3& v) {
    if (!acceptFinite(v, "Joint6.setTargetVelocity") || v == targetVelocity_) return;
    targetVelocity_ = v;
    wakeEnds();
}

std::unique_ptr<btTypedConstraint> Joint6::makeConstraint(btRigidBody& connected, btRigidBody& self,
                                                          const btTransform& frameConnected,
                                                          const btTransform& frameSelf) const {
    return std::make_unique<Constraint6>(connected, self, frameConnected, frameSelf);
}

void Joint6::setFrames(btTypedConstraint& c, const btTransform& frameConnected,
                       const btTransform& frameSelf) const {
    static_cast<btGeneric6DofSpring2Constraint&>(c).setFrames(frameConnected, frameSelf);
}

void Joint6::configure(btTypedConstraint& typed) const {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(typed);
    auto limit = [&](int axis, float lo, float hi) {
        switch (motions_[axis]) {
            case JointMotion::Locked:
                c.setLimit(axis, 0.0f, 0.0f);
                break;
            case JointMotion::Limited:
                c.setLimit(axis, lo, hi);
                break;
            case JointMotion::Free:
                c.setLimit(axis, 1.0f, -1.0f);
                break;  // low above high: free
        }
    };
    for (int i = 0; i < 3; ++i) limit(i, -linearLimit_, linearLimit_);
    for (int i = 0; i < 3; ++i) {
        float lo = 0.0f, hi = 0.0f;
        bulletRange(i, lo, hi);
        limit(3 + i, lo, hi);
    }
    for (int axis = 3; axis < 6; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, kLimitErp, axis);
    static_cast<Constraint6&>(c).sides = Constraint6::kAllSides;
}

// An angular axis's range in Bullet's angles, in degrees: they run opposite to ours about x, so the
// twist range is mirrored.
void Joint6::bulletRangeDegrees(int i, float& lo, float& hi) const {
    const float low[3] = {-highTwist_, -swingY_, -swingZ_}, high[3] = {-lowTwist_, swingY_, swingZ_};
    lo = low[i];
    hi = high[i];
}

// The same in radians, as configure hands it over.
void Joint6::bulletRange(int i, float& lo, float& hi) const {
    bulletRangeDegrees(i, lo, hi);
    lo *= math::kDegToRad;
    hi *= math::kDegToRad;
}

// Expects the constraint's transforms calculated for this step. A limited angular axis's side
// farther than the ends' turn could carry it within the step takes no part in the solve: its row
// only costs the solver iterations. It is back as soon as the axis comes near it.
void Joint6::chooseSides(btTypedConstraint& typed, float dt) const {
    auto& c = static_cast<Constraint6&>(typed);
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const float turn = (b.getAngularVelocity() - a.getAngularVelocity()).length() +
                       (a.getLinearVelocity().length() + b.getLinearVelocity().length()) / kLimbLever;
    const float reach = (kOpenMarginDegrees + turn * dt * math::kRadToDeg) * math::kDegToRad;
    unsigned sides = 0;
    for (int i = 0; i < 3; ++i) {
        if (motions_[3 + i] != JointMotion::Limited) continue;
        float lo = 0.0f, hi = 0.0f;
        bulletRange(i, lo, hi);
        const float angle = c.getAngle(i);
        if (!(angle - lo > reach)) sides |= 1u << (2 * i);
        if (!(hi - angle > reach)) sides |= 2u << (2 * i);
    }
    c.sides = sides;
}

void Joint6::setLimitIterations(int n) {
    limitIterations_ = std::clamp(n, 0, 1000);
    if (limitIterations_ == 0)
        if (btTypedConstraint* c = constraint()) c->setOverrideNumSolverIterations(-1);
}

// Expects the constraint's transforms calculated for this step. Near: an angular axis within the
// margin of a limit, or within what the ends' turn covers in the step (past it only, while both ends
// lie still or while the joint hardly turns about that axis: a limp limb shoved along the road at
// its limit); or the two ends parting at the anchor, as a fling or a car's push tears at the joint
// before its locked axes catch up.
bool Joint6::nearLimit(btTypedConstraint& typed, float dt) const {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(typed);
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const btVector3 pa = c.getCalculatedTransformA().getOrigin(), pb = c.getCalculatedTransformB().getOrigin();
    const btVector3 parting = b.getVelocityInLocalPoint(pb - b.getCenterOfMassPosition()) -
                              a.getVelocityInLocalPoint(pa - a.getCenterOfMassPosition());
    if (parting.length2() > kTearSpeed * kTearSpeed) return true;
    const btVector3 w = b.getAngularVelocity() - a.getAngularVelocity();
    const float spin = w.length();
    // Lying still at a limit, not past it (a limp limb on the road), the world's count holds it.
    const bool resting = spin < kRestingSpin && b.getLinearVelocity().length2() < kRestingSpeed * kRestingSpeed &&
                         a.getLinearVelocity().length2() < kRestingSpeed * kRestingSpeed;
    const float reach = resting ? 0.0f : kLimitMarginDegrees + spin * dt * math::kRadToDeg;
    for (int i = 0; i < 3; ++i) {
        const JointMotion m = motions_[3 + i];
        if (m == JointMotion::Locked) return true;
        if (m == JointMotion::Free) continue;
        // Hardly turning about this axis, it cannot run into its limit hard within the step.
        const float r = std::fabs(c.getAxis(i).dot(w)) < kLyingSpin ? 0.0f : reach;
        float lo = 0.0f, hi = 0.0f;
        bulletRangeDegrees(i, lo, hi);
        const float angle = c.getAngle(i) * math::kRadToDeg;
        if (angle - lo < r || hi - angle < r) return true;
    }
    return false;
}

float Joint6::angularOvershootDegrees() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    if (!c) return 0.0f;
    c->calculateTransforms();
    float worst = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const JointMotion m = motions_[3 + i];
        if (m == JointMotion::Free) continue;
        const float a = c->getAngle(i) * math::kRadToDeg;
        float low = 0.0f, high = 0.0f;
        if (m == JointMotion::Limited) bulletRangeDegrees(i, low, high);
        worst = std::max({worst, low - a, a - high});
    }
    return worst;
}

// Angular errors are the rotation vector of (current relative rotation) * target^-1 in the connected
// body's joint frame: x is twist, y and z are swing.
void Joint6::beforeStep(btTypedConstraint& typed, float dt) const {
    auto& c = static_cast<Constraint6&>(typed);
    c.fresh = false;
    const bool driven = twist_.active() || swing_.active() || linear_.active();
    if (!driven && limitIterations_ == 0) {
        c.sides = Constraint6::kAllSides;
        return;
    }
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    // Both ends asleep: they came to rest under this drive, and anything that moves them wakes them,
    // inside a step, before this runs again: its limits stand whole meanwhile.
    if (!b.isActive() && (!movable(a) || !a.isActive())) {
        c.sides = Constraint6::kAllSides;
        return;
    }
    c.calculateTransforms();
    // Nothing moves a body between here and the solve but a kinematic one's own motion.
    c.fresh = !a.isKinematicObject() && !b.isKinematicObject();
    if (limitIterations_ > 0) c.setOverrideNumSolverIterations(nearLimit(c, dt) ? limitIterations_ : -1);
    chooseSides(c, dt);
    if (!driven) return;
    const btTransform& frameA = c.getCalculatedTransformA();
    const btTransform& frameB = c.getCalculatedTransformB();
    const btMatrix3x3& basis = frameA.getBasis();
    bool pushed = false;

    const bool pinned = motions_[0] == JointMotion::Locked && motions_[1] == JointMotion::Locked &&
                        motions_[2] == JointMotion::Locked && (!movable(a) || !movable(b));
    const btQuaternion rel = frameA.getRotation().inverse() * frameB.getRotation();
    const btVector3 error = rotationVector(rel * bt::quat(targetRotation_).inverse());
    for (int i = 0; i < 3; ++i) {
        const JointDrive& d = i == 0 ? twist_ : swing_;
        if (!d.active() || motions_[3 + i] == JointMotion::Locked) continue;
        const btVector3 n = basis.getColumn(i);
        const float k = inverseInertia(b, n, frameB.getOrigin(), pinned) +
                        inverseInertia(a, n, frameA.getOrigin(), pinned);
        if (!(k > 0.0f)) continue;
        const float v = n.dot(b.getAngularVelocity() - a.getAngularVelocity());
        const float j = driveImpulse(d, 1.0f / k, error[i], v, targetAngular_[i], dt);
        if (j == 0.0f) continue;
        if (movable(b)) b.applyTorqueImpulse(n * j);
        if (movable(a)) a.applyTorqueImpulse(-n * j);
        pushed = true;
    }

    if (linear_.active()) {
        const btVector3 pa = frameA.getOrigin(), pb = frameB.getOrigin();
        const btVector3 offset = basis.transpose() * (pb - pa) - bt::vec(targetPosition_);
        const btVector3 ra = pa - a.getCenterOfMassPosition(), rb = pb - b.getCenterOfMassPosition();
        for (int i = 0; i < 3; ++i) {
            if (motions_[i] == JointMotion::Locked) continue;
            const btVector3 n = basis.getColumn(i);
            const btVector3 ca = ra.cross(n), cb = rb.cross(n);
            const float k = b.getInvMass() + cb.dot(b.getInvInertiaTensorWorld() * cb) + a.getInvMass() +
                            ca.dot(a.getInvInertiaTensorWorld() * ca);
            if (!(k > 0.0f)) continue;
            const float v = n.dot(b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra));
            const float j = driveImpulse(linear_, 1.0f / k, offset[i], v, targetVelocity_[i], dt);
            if (j == 0.0f) continue;
            if (movable(b)) b.applyImpulse(n * j, rb);
            if (movable(a)) a.applyImpulse(-n * j, ra);
            pushed = true;
        }
    }
    // Wake a sleeping end, but leave an awake one's clock at rest running: a drive that only holds a
    // still pose must not keep its bodies from sleeping.
    if (pushed)
        for (btRigidBody* end : {&a, &b})
            if (movable(*end) && !end->isActive()) end->activate();
}

}  // namespace engine
