#include "engine/physics/FilteredDynamicsWorld.h"

namespace engine {

void FilteredDynamicsWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (filter_) filter_();
}

}  // namespace engine
