// Scene singleton that hands out the world's root object.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Game : public engine::Component {
public:
    static Game* Instance();
    // The root of the first live Game; nullptr when there is none.
    static engine::Transform* rootTransform();

    engine::Handle<engine::SceneObject> _rootTransform;

    void onCreated() override;
};
