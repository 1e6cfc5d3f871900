// Pins its object to another node's world position and rotation every frame.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class CustomConstraint : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> Target;

    void onFrame() override;
};
