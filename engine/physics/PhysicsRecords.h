// Bullet-side state of the registered bodies, colliders and joints. PhysicsWorld owns the records;
// each component points at its own while it is running.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
class Body;
class Collider;
class Joint;
}  // namespace engine

namespace engine::detail {

// How a collider takes part: its own collision object (static, or a trigger riding on a body),
// a child of its body's compound, or nothing (an empty mesh).
enum class Placement { None, Static, Trigger, Child };

// Tags in btCollisionObject::getUserIndex, so a contact can be traced back to its record.
enum RecordTag { kColliderTag = 1, kBodyTag = 2 };

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    int32_t id = 0;
    ShapeGeometry geom;
    Vec3 scale{NAN};  // the world scale geom was made for
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    BodyRec* owner = nullptr;
    Placement placement = Placement::None;
    btTransform inOwner = btTransform::getIdentity();  // the object's frame in its body's, unscaled
    uint64_t seenVersion = 0;  // the pose clock when its pose was last taken in
    bool shapeDirty = true;
};

struct BodyRec {
    Body* body = nullptr;
    int32_t id = 0;
    // Compound, an empty shape without colliders, or none when the body is its one collider's shape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderRec*> children;                  // by compound child index
    btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
    btTransform principalInverse = btTransform::getIdentity();
    btTransform pose = btTransform::getIdentity();       // the object's, as the last write-back set it
    Vec3 inertia{0.0f};
    bool inWorld = false;
    bool dirty = true;
    bool kinematic = false;  // as last built
    bool written = false;
    bool boundsFresh = false;  // active when the last step's bounds were taken, so they are its pose's
    bool pinned = false;       // asleep and firm: static to Bullet until woken
    uint64_t seenVersion = 0;
    Vec3 preVelocity{0.0f};
    Vec3 stepVelocity{0.0f};
    Vec3 stepAngular{0.0f};
    // Kinematic: the last step found it where its object already was, for a step of settledStep; until
    // its object moves, every step finds the same and derives the same velocities.
    bool settled = false;
    float settledStep = 0.0f;
};

struct JointRec {
    Joint* joint = nullptr;
    int32_t id = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* owner = nullptr;
    BodyRec* connected = nullptr;  // nullptr: the world
    // The joint frame in each object's unscaled frame; in world space when there is no connected body.
    btTransform frameOwner = btTransform::getIdentity();
    btTransform frameConnected = btTransform::getIdentity();
    bool recreate = true;
    bool configDirty = true;
    bool warned = false;
};

}  // namespace engine::detail
