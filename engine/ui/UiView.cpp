/*
 * Converts between world space and pixels in both directions: toScreen divides by w and scales to
 * the target, and ray inverts that to find the line under a pixel.
 */
#include "engine/ui/UiView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {

UiView UiView::screen(Vec2 pixels) {
    // Deep enough that tilted or lifted elements never leave the depth range.
    constexpr float kDepth = 100000.0f;
    return UiView{glm::ortho(0.0f, pixels.x, 0.0f, pixels.y, -kDepth, kDepth), pixels};
}

std::optional<Vec3> UiView::toScreen(const Vec3& world) const {
    Vec4 clip = toClip(world);
    // With a perspective matrix, w at or below zero lies behind the camera; the small bound also
    // keeps the division below from blowing up.
    if (clip.w <= 1e-6f) return std::nullopt;
    Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x + 1.0f) * 0.5f * pixels.x, (ndc.y + 1.0f) * 0.5f * pixels.y, ndc.z);
}

UiRay UiView::ray(Vec2 p) const {
    const Mat4 inv = glm::inverse(viewProjection);
    const Vec2 ndc(p.x / pixels.x * 2.0f - 1.0f, p.y / pixels.y * 2.0f - 1.0f);
    Vec4 nearPt = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPt = inv * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 a = Vec3(nearPt) / nearPt.w;
    const Vec3 b = Vec3(farPt) / farPt.w;
    return UiRay{a, glm::normalize(b - a)};
}

}  // namespace engine::ui
