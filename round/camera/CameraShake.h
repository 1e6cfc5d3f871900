// A short jitter of the camera rig. The duration and strength are shared by every shaker, so any caller
// that finds one shakes the view.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class CameraShake : public engine::Component {
  public:
    static constexpr float kAddDuration = 0.1f;
    static constexpr float kAddAmount = 0.25f;

    engine::Handle<engine::SceneObject> camTransform;
    float decreaseFactor = 1.0f;
    engine::Vec3 originalPos{0.0f};
    static inline float shakeDuration = 0.0f;
    static inline float shakeAmount = 0.7f;

    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;
    static void Add();
};
