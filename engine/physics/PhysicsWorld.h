// The physics bridge: one per World (world.system<PhysicsWorld>()), running Bullet once per fixed
// step and delivering contacts. Game code relies on these rules and on nothing else:
//
// Step, per dynamic body, in this order:
//   1. a world pose written since the last step (to its object or an ancestor) teleports the body,
//      velocity kept; kinematic bodies follow their object's pose every step;
//   2. v += g*dt (useGravity) + the dv of every pending force, w += the dw of every pending torque;
//   3. drag: v <- v / (1 + drag*dt), w <- w / (1 + angularDrag*dt) (Bullet's own damping stays 0);
//   4. |w| capped at maxAngularSpeed: 7 rad/s unless set per body (Bullet has no cap of its own, so a
//      larger spin given at once turns at the cap from the next step on);
//   5. the pre-contact velocities are recorded;
//   6. joint drives, then one Bullet step of exactly dt (no sub-steps, no interpolation);
//   7. poses written back, parents before children;
//   8. contact and trigger Begin/Stay/End callbacks.
// Explosion: p = the point of the body's collider bounds closest to the centre (the centre of mass
//   without colliders), d = |p - centre|; factor = 1 - d/radius, 0 from d >= radius on, 1 everywhere
//   for radius <= 0; direction = normalized(p - (centre - lift*up)), else (lowered centre -> centre
//   of mass), else up; the force direction*force*factor is applied at p.
// Contacts, seen by "this" side: relativeVelocity = other body's pre-contact velocity - this body's
//   (static: 0, kinematic: its step velocity), and relativeVelocity + thisVelocity == otherVelocity
//   exactly; every normal is unit and points from the other collider toward this one; a point is the
//   midpoint of the two surfaces. Shapes closer than kContactOffset count as touching.
// Pairs are reported per collider pair, ordered by (lower collider id, higher collider id); within a
//   pair the side whose object has the lower id hears first. End needs both colliders live and
//   enabled; destroying, disabling or deactivating one ends its pairs silently.
// Queries see poses as the last step left them; colliders added, removed or reshaped since count.
// Sleeping: a body slower than 0.1 m/s and 0.1 rad/s (or its own sleep speeds) for 2 s (or its own
//   shorter sleep delay) sleeps (no gravity, no drag) until a force, a velocity, pose, collider or mass
//   write, a joint, or a move or loss of what it touches wakes it; bodies added or removed elsewhere do
//   not, and a pose write to an awake body does not restart its time at rest. Bodies whose bounds
//   overlap share their sleep (one awake keeps all awake), except that a body set to rest apart shares
//   it only with the bodies it touches.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/World.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionShape;
class btManifoldPoint;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btTransform;
class btVector3;
struct btOverlapFilterCallback;

namespace engine {

class Body;
class Collider;
class FilteredDynamicsWorld;
class Joint;
namespace detail {
struct BodyRec;
struct ColliderRec;
struct JointRec;
}  // namespace detail

class PhysicsWorld : public WorldSystem {
  public:
    static constexpr float kNoLimit = 1e6f;
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics.
    static PhysicsWorld& current();

    const Vec3& gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // dir is normalised here; a zero dir or maxDistance <= 0 hits nothing. Colliders that contain
    // the origin are not hit.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& dir, float maxDistance = kNoLimit,
                                      uint32_t mask = Layers::kAll,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Each collider once (where the ray enters it), by distance, then collider id.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance = kNoLimit,
                                       uint32_t mask = Layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::Ignore);

    // The nearest hit, as raycastAll orders them, that is not on a collider of `ignore` (its compound
    // and the triggers it carries); nullptr ignores nothing. For a mover looking past itself.
    std::optional<RaycastHit> raycastFirst(const Vec3& origin, const Vec3& dir, float maxDistance,
                                           uint32_t mask, const Body* ignore,
                                           QueryTriggers triggers = QueryTriggers::Ignore);

    // The two colliders never touch while on, until undone or either dies.
    void ignorePair(const Collider& a, const Collider& b, bool on = true);
    bool pairIgnored(const Collider& a, const Collider& b) const;

    // One world step of dt seconds; the frame loop calls it once per fixed step.
    void step(float dt);

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    size_t touchingPairs() const { return contacts_.pairCount(); }
    // Times a body was taken out of Bullet and rebuilt (new compound, pairs and manifolds) so far.
    uint64_t bodyRebuilds() const { return rebuilds_; }
    // Object pairs the last step sent to the narrow phase: overlapping bounds where some pair of
    // their colliders may touch under the rules above.
    size_t narrowPhasePairs() const;

  private:
    friend class Body;
    friend class Collider;
    friend class Joint;
    using Rec = detail::ColliderRec;
    using BRec = detail::BodyRec;
    using JRec = detail::JointRec;

    // Registration, from the components' onEnabled/onDisabled.
    void add(Body& b);
    void remove(Body& b);
    void add(Collider& c);
    void remove(Collider& c);
    void add(Joint& j);
    void remove(Joint& j);
    void colliderChanged(Rec& c);
    void bodyChanged(BRec& b);
    void jointChanged(JRec& j, bool recreate);

    // Before each step and before queries when something changed.
    void syncStructure();
    void purgeDead();
    void syncCollider(Rec& c, bool force);
    void place(Rec& c, BRec* owner);
    void reshape(Rec& c, const Vec3& scale);
    void unplace(Rec& c);
    void wakeTouching(const btCollisionObject* obj);
    BRec* findOwner(const Collider& c) const;
    btTransform poseInOwner(const Rec& c) const;
    void rebuild(BRec& b);
    void applyMassProperties(BRec& b, btVector3 inertia);
    void syncJoints();
    void createConstraint(JRec& j, BRec& owner, BRec* connected);
    void dropConstraint(JRec& j);
    void refreshJointFrames(const BRec& b);

    // The step.
    void prepare(BRec& b, float dt);
    void teleport(BRec& b);
    void followKinematic(BRec& b, float dt);
    void writeBack();
    void hurrySleep();
    void pinResting();
    // True once the pinned side is awake (woken now or before).
    bool wakeFirm(const btCollisionObject& touched, const btCollisionObject& other, const btManifoldPoint& pt,
                  bool touchedIsA);
    void unpinGroup(BRec& b);
    void refreshBounds();
    void filterContacts();
    bool allowed(const Rec& a, const Rec& b) const;
    void deliverContacts();
    // Adds the point to the touch at index known, or to a new touch of the pair; returns the index.
    size_t addTouch(std::vector<ContactTracker::Touch>& pool, size_t& used, const Rec& a, const Rec& b,
                    const btManifoldPoint& pt, size_t known);
    bool describe(const Collider& c, ContactTracker::Side& side) const;

    struct Ray {
        Vec3 origin, dir;
        float length;
        uint32_t mask;
        QueryTriggers triggers;
    };
    std::vector<RaycastHit> castRay(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask,
                                    QueryTriggers triggers);
    void rayTest(const Ray& ray, const Rec& c, const btTransform& toWorld,
                 std::vector<RaycastHit>& hits) const;
    // The colliders of a broadphase candidate the ray meets; those of `ignore` are left out.
    void testCandidate(const Ray& ray, const btCollisionObject& obj, const Body* ignore,
                       std::vector<RaycastHit>& hits) const;
    // False, with the error logged, for a ray no query takes; ray is then unset.
    bool prepareRay(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask,
                    QueryTriggers triggers, Ray& ray);
    // Kept between first-hit queries, which the drivers make every frame.
    std::vector<const btCollisionObject*> firstCandidates_;
    std::vector<RaycastHit> firstHits_;
    void retire(std::unique_ptr<btCollisionShape> shape);

    World& world_;
    int hook_ = 0;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float stepDt_ = 0.0f;
    bool anyPinned_ = false;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> broadphaseFilter_;
    std::unique_ptr<FilteredDynamicsWorld> dynamics_;

    // Sorted by component id, so every walk runs in creation order.
    std::vector<std::unique_ptr<Rec>> colliders_;
    std::vector<std::unique_ptr<BRec>> bodies_;
    std::vector<std::unique_ptr<JRec>> joints_;
    std::unordered_map<const SceneObject*, BRec*> bodyObjects_;
    std::unordered_set<uint64_t> ignored_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    ContactTracker contacts_;
    // Contact delivery's touches, kept from step to step with their point lists.
    std::vector<ContactTracker::Touch> touches_;
    std::vector<std::pair<int, BRec*>> writeOrder_;  // (depth, body), kept for its capacity
    bool structureDirty_ = true;
    bool ownersDirty_ = true;
    bool stepping_ = false;
    uint64_t rebuilds_ = 0;
};

}  // namespace engine
