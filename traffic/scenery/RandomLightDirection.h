// Turns its light towards one of a few targets when the scene starts, so the shadows fall differently
// from game to game. The scenery's targets win over its own.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class RandomLightDirection : public engine::Component {
  public:
    bool DEBUG_DIRECTION = false;
    std::vector<engine::Handle<engine::SceneObject>> _directions;
    engine::Handle<engine::SceneObject> _targetTransform;

    void onFirstFrame() override;
};
