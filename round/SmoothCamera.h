// The game camera's framing, as the round calls it. Camera moves are not part of this class yet:
// the camera keeps the scene's default framing.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class RagdollController_Conductor;

class SmoothCamera : public engine::Component {
  public:
    void ResetView() {}
    void ResetCullingMask() {}
    // The view eased to a world point, the size to the default times zoomMulti.
    void SetViewWorldPosition(const engine::Vec3& pos, float zoomMulti, float speedMulti) {
        (void)pos;
        (void)zoomMulti;
        (void)speedMulti;
    }
    void TriggerLinearZoom(float targetSizeMultiplier, float duration) {
        (void)targetSizeMultiplier;
        (void)duration;
    }
    void SetViewTransformRelativeToConductor(engine::Transform* target, RagdollController_Conductor* ragdoll,
                                             float weight) {
        (void)target;
        (void)ragdoll;
        (void)weight;
    }
};
