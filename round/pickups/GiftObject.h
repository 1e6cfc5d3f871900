// A gift box pick-up that beats like a heart (up to 20 percent larger), faded in over its first second;
// a dud box is pushed down hard as it appears.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "round/CollectableObject.h"

namespace engine {
class SceneObject;
}

class GiftObject : public engine::Component, public CollectableReaction {
  public:
    engine::Handle<engine::SceneObject> ScalingTransform;
    engine::Vec3 originalScale{1.0f};
    float maxScaleMultiplier = 0.2f;
    bool _collected = false;
    float timer = 0.0f;
    float speed = 5.0f;
    bool dud = false;
    bool shouldScaleFromZero = true;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void OnCollection() override { Collect(); }
    void Collect() { _collected = true; }
};
