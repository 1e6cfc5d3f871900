// The game camera's framing, as the round calls it. Camera moves are not part of this class yet:
// the camera keeps the scene's default framing.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class RagdollController_Conductor;

class SmoothCamera : public engine::Component {
  public:
    void ResetView() {}
    void ResetCullingMask() {}
    void SetViewTransformRelativeToConductor(engine::Transform* target, RagdollController_Conductor* ragdoll,
                                             float weight) {
        (void)target;
        (void)ragdoll;
        (void)weight;
    }
};
