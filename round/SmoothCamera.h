// The game camera's framing, as the game calls it: focus on a point (or between a point and the thrown
// conductor), back to the default view, timed zooms and the culling masks of gameplay and game over.
#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "round/camera/CameraFocusOffset.h"

namespace engine {
class Transform;
}
class RagdollController_Conductor;

class SmoothCamera : public engine::Component {
  public:
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> uiOverlayCamera3D;
    uint32_t mainGameplayMask = ~0u;
    uint32_t mainGameplayNoUIMask = ~0u;
    uint32_t overlayGameplayMask = ~0u;
    uint32_t overlayGameplayUIMask = ~0u;
    engine::Handle<CameraFocusOffset> _focusOffset;
    // What the conductor's head looks at.
    engine::Handle<engine::SceneObject> focalPoint;

    void EnableGameplayCameraMask();
    void EnableGameOverCameraMask();
    void ResetView();
    void SetViewTransform(const engine::Transform& t, bool restrictView);
    // Without a ragdoll, the point itself; else the point moved towards the ragdoll by the share.
    void SetViewTransformRelativeToConductor(const engine::Transform* point, const RagdollController_Conductor* ragdoll,
                                             float percentageTowardsConductor);
    // pos is taken as the rig's local target, clamped like a restricted focus.
    void SetViewWorldPosition(const engine::Vec3& pos, float zoomMulti, float speedMulti);
    void TriggerLinearZoom(float targetSizeMultiplier, float duration);
    void ForceSetOrthographicScaleMultiplier(float target);
};
