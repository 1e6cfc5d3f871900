// Bullet's discrete world with a hook between collision detection and the solver, where contacts
// the game's rules exclude are dropped and pair materials are set before anything is solved. Its
// owner may keep the bounds current itself, and then detection does not recompute them. Gravity,
// damping and continuous collision are not Bullet's here, so its passes for them are left out.
// Islands: Bullet joins two bodies into one island (which sleeps and wakes as a whole) when their
// bounds overlap; a body the owner marks as apart joins another only while the two touch.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace engine {

class FilteredDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    FilteredDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* config);

    void setContactFilter(std::function<void()> filter) { filter_ = std::move(filter); }
    void setBoundsCurrent(bool on) { boundsCurrent_ = on; }
    // Whether a collision object joins islands only through touching contacts.
    void setApart(std::function<bool(const btCollisionObject&)> apart);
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
