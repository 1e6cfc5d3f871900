#include "engine/physics/FilteredDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>
#include <utility>

namespace engine {
namespace {

// Bullet's island building with one change: a pair with an apart side is joined only when a
// manifold of the two holds a point, so a resting body near a busy one can sleep.
class ApartIslands : public btSimulationIslandManager {
  public:
    std::function<bool(const btCollisionObject&)> apart;

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        if (!apart) return btSimulationIslandManager::updateActivationState(world, dispatcher);
        // Tags as Bullet gives them: static and kinematic objects are in no island.
        int index = 0;
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.0));
        }
        initUnionFind(index);
        auto joins = [](const btCollisionObject* o) { return o && o->mergesSimulationIslands(); };
        btOverlappingPairCache* pairs = world->getPairCache();
        btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
        for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
            const auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
            if (joins(a) && joins(b) && !apart(*a) && !apart(*b))
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (m->getNumContacts() > 0 && joins(a) && joins(b) && (apart(*a) || apart(*b)))
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
};

}  // namespace

FilteredDynamicsWorld::FilteredDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Bullet frees its island manager the way it made it: destroyed in place, aligned memory freed.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* mem = btAlignedAlloc(sizeof(ApartIslands), 16);
    m_islandManager = new (mem) ApartIslands;
}

void FilteredDynamicsWorld::setApart(std::function<bool(const btCollisionObject&)> apart) {
    static_cast<ApartIslands*>(m_islandManager)->apart = std::move(apart);
}

void FilteredDynamicsWorld::performDiscreteCollisionDetection() {
    if (boundsCurrent_) {
        computeOverlappingPairs();
        if (btDispatcher* d = getDispatcher())
            d->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                         d);
    } else {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    }
    if (filter_) filter_();
}

}  // namespace engine
