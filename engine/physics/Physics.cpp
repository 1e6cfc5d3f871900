/*
 * Holds no state: each call goes to the PhysicsWorld of whichever World is current at that moment.
 */
#include "engine/physics/Physics.h"

namespace engine {

Vec3 Physics::gravity() {
    return PhysicsWorld::current().gravity();
}

void Physics::setGravity(const Vec3& g) {
    // A non-finite value is logged and the old gravity stays; an accepted one wakes the bodies.
    PhysicsWorld::current().setGravity(g);
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                           uint32_t mask, QueryTriggers triggers) {
    // Gathers and sorts all hits to return one; raycastFirst picks the nearest without sorting.
    return PhysicsWorld::current().raycast(origin, dir, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                            uint32_t mask, QueryTriggers triggers) {
    // Nearest first, equal distances by collider id; empty for a zero direction.
    return PhysicsWorld::current().raycastAll(origin, dir, maxDistance, mask, triggers);
}

std::optional<RaycastHit> Physics::raycastFirst(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                uint32_t mask, const Body* ignore, QueryTriggers triggers) {
    return PhysicsWorld::current().raycastFirst(origin, dir, maxDistance, mask, ignore, triggers);
}

void Physics::ignorePair(const Collider& a, const Collider& b, bool on) {
    // The order of a and b does not matter; a destroyed collider makes this a no-op.
    PhysicsWorld::current().ignorePair(a, b, on);
}

}  // namespace engine
