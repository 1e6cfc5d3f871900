// The officer costume's extra: while the conductor points, his whistle swells to double size and then
// shrinks back.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}
class Conductor_Static;

class SetBonus_Officer : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> whistleTransform;
    float _maxAdditionalScale = 2.0f;
    float _originalScale = 1.0f;
    float _scaleSpeed = 6.0f;
    engine::Handle<Conductor_Static> _conductor;

    void onFirstFrame() override;
    void onFrame() override;
    void OnConductorPoint() {}
    void OnConductorFinishPoint() {}
    // One frame of dt seconds (onFrame passes the frame's game time).
    void Step(float dt);
};
