// Bullet's discrete world with a hook between collision detection and the solver, where contacts
// the game's rules exclude are dropped and pair materials are set before anything is solved. Its
// owner may keep the bounds current itself, and then detection does not recompute them. Gravity,
// damping and continuous collision are not Bullet's here, so its passes for them are left out.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace engine {

class FilteredDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void setContactFilter(std::function<void()> filter) { filter_ = std::move(filter); }
    void setBoundsCurrent(bool on) { boundsCurrent_ = on; }
    void performDiscreteCollisionDetection() override;
    // Bodies keep a gravity of 0 in Bullet: the step adds its own before Bullet runs.
    void applyGravity() override {}

  protected:
    // Damping stays 0 and nothing is swept, so the predicted poses these make are never read.
    void predictUnconstraintMotion(btScalar) override {}
    void createPredictiveContacts(btScalar) override {}

  private:
    std::function<void()> filter_;
    bool boundsCurrent_ = false;
};

}  // namespace engine
