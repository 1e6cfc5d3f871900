// A hinge about one local axis through an anchor, with optional angle limits that bounce.
#pragma once
#include "engine/physics/Joint.h"

namespace engine {

class Hinge : public Joint {
  public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float minAngle() const { return min_; }  // degrees
    float maxAngle() const { return max_; }
    void setLimits(float minDegrees, float maxDegrees);
    // 0 stops dead at a limit, 1 bounces back fully.
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    // Current angle about the axis, degrees, 0 at the pose when the hinge was made.
    float angle() const;

  protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& connected, btRigidBody& self,
                                                      const btTransform& frameConnected,
                                                      const btTransform& frameSelf) const override;
    void setFrames(btTypedConstraint& c, const btTransform& frameConnected,
                   const btTransform& frameSelf) const override;
    void configure(btTypedConstraint& c) const override;
    void beforeStep(btTypedConstraint& c, float dt) const override;

  private:
    bool useLimits_ = false;
    float min_ = 0.0f;
    float max_ = 0.0f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
