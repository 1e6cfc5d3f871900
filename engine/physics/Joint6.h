// A configurable six-axis joint: each linear and angular axis locked, limited or free, with
// twist, swing and linear drives that are soft implicit springs (stable at any step).
#pragma once
#include <limits>

#include "engine/physics/Joint.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };

struct JointDrive {
    float spring = 0.0f;
    float damper = 0.0f;
    float maxForce = std::numeric_limits<float>::infinity();
    bool active() const { return spring > 0.0f || damper > 0.0f; }
};

class Joint6 : public Joint {
  public:
    // Axes 0-2 are linear x, y, z of the joint frame; 3-5 angular x (twist), y, z (swing).
    JointMotion motion(int axis) const;
    void setMotion(int axis, JointMotion m);
    void setLinearMotion(JointMotion m);
    void setAngularMotion(JointMotion m);

    float linearLimit() const { return linearLimit_; }  // metres, both ways
    void setLinearLimit(float metres);
    float lowTwist() const { return lowTwist_; }  // degrees
    float highTwist() const { return highTwist_; }
    void setTwistLimits(float lowDegrees, float highDegrees);
    float swingLimitY() const { return swingY_; }  // degrees, both ways
    float swingLimitZ() const { return swingZ_; }
    void setSwingLimits(float yDegrees, float zDegrees);

    const JointDrive& twistDrive() const { return twist_; }
    void setTwistDrive(const JointDrive& d);
    const JointDrive& swingDrive() const { return swing_; }
    void setSwingDrive(const JointDrive& d);
    const JointDrive& linearDrive() const { return linear_; }
    void setLinearDrive(const JointDrive& d);

    // Of this body's joint frame in the connected one's, relative to the pose when the joint was made.
    const Quat& targetRotation() const { return targetRotation_; }
    void setTargetRotation(const Quat& q);
    const Vec3& targetAngularVelocity() const { return targetAngular_; }  // rad/s, joint frame
    void setTargetAngularVelocity(const Vec3& w);
    const Vec3& targetPosition() const { return targetPosition_; }  // joint frame
    void setTargetPosition(const Vec3& p);
    const Vec3& targetVelocity() const { return targetVelocity_; }  // joint frame
    void setTargetVelocity(const Vec3& v);

    // How far the joint stands past its angular limits now, in degrees: the largest of its three
    // axes, 0 within them or while the joint is not in the world.
    float angularOvershootDegrees() const;

    // Solver iterations for this joint in the steps where one of its angular axes is at a limit or
    // may reach it within the step; 0 keeps the world's count. A light limb on a long chain needs
    // more than the world's count to stop at its limit when a landing or a car pushes it there.
    int limitIterations() const { return limitIterations_; }
    void setLimitIterations(int n);

  protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& connected, btRigidBody& self,
                                                      const btTransform& frameConnected,
                                                      const btTransform& frameSelf) const override;
    void setFrames(btTypedConstraint& c, const btTransform& frameConnected,
                   const btTransform& frameSelf) const override;
    void configure(btTypedConstraint& c) const override;
    void beforeStep(btTypedConstraint& c, float dt) const override;

  private:
    bool acceptDrive(const JointDrive& d, const char* what) const;
    void changeDrive(JointDrive& drive, const JointDrive& d, const char* what);
    void wakeEnds() const;
    bool nearLimit(btTypedConstraint& c, float dt) const;
    void chooseSides(btTypedConstraint& c, float dt) const;
    void bulletRangeDegrees(int i, float& lo, float& hi) const;
    void bulletRange(int i, float& lo, float& hi) const;

    JointMotion motions_[6] = {JointMotion::Free, JointMotion::Free, JointMotion::Free,
                               JointMotion::Free, JointMotion::Free, JointMotion::Free};
    float linearLimit_ = 0.0f;
    float lowTwist_ = 0.0f;
    float highTwist_ = 0.0f;
    float swingY_ = 0.0f;
    float swingZ_ = 0.0f;
    int limitIterations_ = 0;
    JointDrive twist_, swing_, linear_;
    Quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 targetAngular_{0.0f};
    Vec3 targetPosition_{0.0f};
    Vec3 targetVelocity_{0.0f};
};

}  // namespace engine
