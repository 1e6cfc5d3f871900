// Shakes the camera briefly: each Add starts a short jolt that dies away on game time. The jolt's
// strength and length are shared by every shake in the scene.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

class CameraShake : public engine::Component {
  public:
    static inline float shakeDuration = 0.0f;
    static inline float shakeAmount = 0.7f;

    engine::Handle<engine::SceneObject> camTransform;
    float decreaseFactor = 1.0f;
    engine::Vec3 originalPos{0.0f};

    static constexpr float kAddDuration = 0.1f;
    static constexpr float kAddAmount = 0.25f;

    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;
    void Add();
};
