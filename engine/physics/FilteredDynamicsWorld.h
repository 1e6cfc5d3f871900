// Bullet's discrete world with a hook between collision detection and the solver, where contacts
// the game's rules exclude are dropped and pair materials are set before anything is solved. Its
// owner may keep the bounds current itself, and then detection does not recompute them.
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

  private:
    std::function<void()> filter_;
    bool boundsCurrent_ = false;
};

}  // namespace engine
