/*
 * Hands the round's view requests to the focus offset and switches the culling masks of the main
 * and overlay cameras between play and game over. A camera or offset that is not set is skipped,
 * so a call then changes nothing for it.
 */
#include "round/SmoothCamera.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "traffic/car/RagdollController_Conductor.h"

void SmoothCamera::EnableGameplayCameraMask() {
    if (mainCamera) mainCamera->setCullingMask(mainGameplayMask);
    if (uiOverlayCamera3D) uiOverlayCamera3D->setCullingMask(overlayGameplayMask);
}

void SmoothCamera::EnableGameOverCameraMask() {
    if (mainCamera) mainCamera->setCullingMask(mainGameplayNoUIMask);
    if (uiOverlayCamera3D) uiOverlayCamera3D->setCullingMask(overlayGameplayUIMask);
}

void SmoothCamera::ResetView() {
    if (_focusOffset) _focusOffset->Reset();
}

void SmoothCamera::SetViewTransform(const engine::Transform& t, bool restrictView) {
    if (_focusOffset) _focusOffset->SetTargetPosition(t.position(), restrictView);
}

void SmoothCamera::SetViewTransformRelativeToConductor(const engine::Transform* point,
                                                       const RagdollController_Conductor* ragdoll,
                                                       float percentageTowardsConductor) {
    if (!point || !_focusOffset) return;
    // The view aims at a spot on the line from the given point to the ragdoll: at 0.25, with the
    // two 8 units apart, it is 2 units along. The share is clamped to 0 to 1, so the target stays
    // between them; with no ragdoll it is the point itself.
    engine::Vec3 at = point->position();
    if (ragdoll) at = engine::math::lerp(at, ragdoll->transform().position(), std::clamp(percentageTowardsConductor, 0.0f, 1.0f));
    _focusOffset->SetTargetPosition(at, true);
}

void SmoothCamera::SetViewWorldPosition(const engine::Vec3& pos, float zoomMulti, float speedMulti) {
    if (_focusOffset) _focusOffset->SetTargetPositionWithOptions(pos, zoomMulti, speedMulti);
}

void SmoothCamera::TriggerLinearZoom(float targetSizeMultiplier, float duration) {
    if (_focusOffset) _focusOffset->TriggerLinearZoom(targetSizeMultiplier, duration);
}

void SmoothCamera::ForceSetOrthographicScaleMultiplier(float target) {
    if (_focusOffset) _focusOffset->ForceSetOrthographicScaleMultiplier(target);
}
