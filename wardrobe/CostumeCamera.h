// The costume screen's camera rig: the screen's own conductor model and the three points where the
// selected hat, outfit and prop sit on him. Moves the prop root for the chicken's wings and plays a
// size curve on the model for the reveal.
#pragma once
#include <optional>

#include "engine/anim/Curve.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "wardrobe/CostumeFlag.h"

namespace engine {
class SceneObject;
}

class CostumeCamera : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> _conductor;
    engine::Handle<engine::SceneObject> idleHeadLocator, idleBodyLocator, idlePropLocator;
    engine::Handle<engine::SceneObject> propOffsetPoint;
    engine::Vec3 chickenPropOffset{0.0f, 0.12f, 0.1f};

    // State.
    engine::Vec3 _defaultPropOffset{0.0f};
    bool _initialized = false;
    engine::Vec3 _defaultLocalScale{1.0f};
    engine::Vec3 _defaultLocalRotationEulers{0.0f};
    std::optional<engine::Curve> _targetScaleAnimationCurve;
    float _currentScaleDuration = 0.0f;
    float _targetScaleDuration = 0.0f;
    bool isOverridingScale = false;

    void onFirstFrame() override;
    void onFrame() override;

    void UpdatePropRootPos(CostumeFlag bodyFlag);
    void SetVisible(bool visible);
    void SetTargetScale(const engine::Curve* curve, float duration);
    // The turn override never runs; the slide of the screen carries the model in and out.
    void SetTargetRotation(const engine::Curve*, float, float) {}
    void TransitionIn(float, float) {}
    void TransitionOut(float, float) {}

  private:
    void Initialize();
};
