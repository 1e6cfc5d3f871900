// Game-facing entry points to the current world's physics: gravity, ray queries, ignored pairs.
#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
  public:
    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& dir,
                                             float maxDistance = PhysicsWorld::kNoLimit,
                                             uint32_t mask = Layers::kAll,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& dir,
                                              float maxDistance = PhysicsWorld::kNoLimit,
                                              uint32_t mask = Layers::kAll,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest hit that is not on a collider of `ignore`; see PhysicsWorld::raycastFirst.
    static std::optional<RaycastHit> raycastFirst(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                  uint32_t mask, const Body* ignore,
                                                  QueryTriggers triggers = QueryTriggers::Ignore);
    static void ignorePair(const Collider& a, const Collider& b, bool on = true);
};

}  // namespace engine
