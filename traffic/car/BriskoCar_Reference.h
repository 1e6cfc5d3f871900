// Sits on a car's child collider objects so that a ray or contact hitting one resolves to its car.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_Reference : public engine::Component {
public:
    engine::Handle<BriskoCar_Root> reference;

    // The object's own car, else its reference's; nullptr when neither leads to one.
    static BriskoCar_Root* Resolve(const engine::SceneObject* hit);
};

}  // namespace BriskoTools
