// The title logo over the crossroad: it rests where it was placed and slides away along its axis when
// the first round of a launch starts, then switches itself off.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace QvLib {
class TweenCurve;
}

class Logo3D : public engine::Component {
  public:
    // Direction of the slide on the canvas.
    engine::Vec2 transitionAxis{0.0f, 1.0f};
    // Canvas units at curve value 1.
    float transitionDistance = 900.0f;
    // Real seconds.
    float transitionDuration = 0.75f;
    std::shared_ptr<const QvLib::TweenCurve> transitionAnimCurve;
    bool hideOnComplete = true;
    engine::Vec2 _originPosition{0.0f};
    bool _transitioning = false;
    bool _in = false;
    float _timer = 0.0f;

    // The game's name as drawn type with its shadow, at the top of the given (safe-area) parent.
    static Logo3D& Build(engine::World& world, engine::SceneObject& parent);

    void onCreated() override;
    void onFrame() override;

    // The game only ever slides it out (false); a second call while it shows starts again from rest.
    void Transition(bool transitionIn);
    void Reset();
    bool Transitioning() const { return _transitioning; }
};
