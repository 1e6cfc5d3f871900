// The answer of a ray query: where and what it hit.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Body;
class Collider;

// Whether trigger colliders stop rays.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;
    Handle<Body> body;               // empty for a static collider
    Handle<SceneObject> object;      // the collider's object
    Handle<SceneObject> bodyObject;  // the body's object, empty when static
};

}  // namespace engine
