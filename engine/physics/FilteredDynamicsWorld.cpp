#include "engine/physics/FilteredDynamicsWorld.h"

namespace engine {

void FilteredDynamicsWorld::performDiscreteCollisionDetection() {
    if (boundsCurrent_) {
        computeOverlappingPairs();
        if (btDispatcher* d = getDispatcher())
            d->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(), d);
    } else {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    }
    if (filter_) filter_();
}

}  // namespace engine
