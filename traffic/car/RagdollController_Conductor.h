// A thrown figure's active ragdoll: the conductor at a game over, or a driver thrown out of a car.
// The ragdoll itself is not part of this class yet: activating it, pushing it and the mouth do
// nothing.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class RagdollController_Conductor : public engine::Component {
  public:
    virtual void ActivateRagdoll() {}
    // A push of this strength at a world point.
    virtual void AddForce(const engine::Vec3& point, float force) {
        (void)point;
        (void)force;
    }
    virtual void ToggleMouthVisibility(bool visible) { (void)visible; }
};
