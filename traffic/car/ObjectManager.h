// The vehicle toolkit's holder of the ground input plane; nothing in this game uses it.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace BriskoTools {

class ObjectManager : public engine::Component {
public:
    struct Plane {
        engine::Vec3 normal{0.0f, 1.0f, 0.0f};
        float distance = 0.0f;
    };

    static ObjectManager* Instance();

    engine::Handle<engine::SceneObject> GroundInputPlaneObject;
    Plane GroundInputPlane;
    int test = 5;

    void onCreated() override;
    // The plane through the object, facing along its up axis.
    void onFirstFrame() override;
    Plane GetInputPlane() const { return GroundInputPlane; }
};

}  // namespace BriskoTools
