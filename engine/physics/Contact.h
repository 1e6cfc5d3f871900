// What a contact callback is told about one touching collider pair, seen from "this" side.
// The sign and direction rules are the ones listed in PhysicsWorld.h.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Body;
class Collider;

struct ContactPoint {
    Vec3 point{0.0f};         // midpoint of the two surface points
    Vec3 normal{0.0f};        // unit, from the other collider toward this one
    float separation = 0.0f;  // negative while the shapes overlap
};

// A plain struct: tests build one and call onContactBegin directly.
struct Contact {
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
    Handle<Body> thisBody;                // empty for a static collider
    Handle<Body> otherBody;               // empty for a static collider
    Handle<SceneObject> otherObject;      // the other collider's object
    Handle<SceneObject> otherBodyObject;  // the other body's object, empty when static
    int otherLayer = 0;
    std::vector<ContactPoint> points;
    // Pre-contact values of the step: otherVelocity - thisVelocity, so that
    // relativeVelocity + thisVelocity == otherVelocity holds to the bit.
    Vec3 relativeVelocity{0.0f};
    Vec3 thisVelocity{0.0f};
    Vec3 otherVelocity{0.0f};
};

}  // namespace engine
