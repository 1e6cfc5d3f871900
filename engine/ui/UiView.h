// How a canvas reaches the screen: a view-projection matrix and the target's pixel size.
#pragma once
#include <optional>

#include "engine/math/Math.h"

namespace engine::ui {

struct UiRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

struct UiView {
    Mat4 viewProjection{1.0f};
    Vec2 pixels{1.0f, 1.0f};

    // World units are pixels, origin lower-left: what screen-space canvases draw in.
    static UiView screen(Vec2 pixels);

    // Pixel x, y (origin lower-left) and normalised depth z; nullopt behind the camera.
    std::optional<Vec3> toScreen(const Vec3& world) const;
    Vec4 toClip(const Vec3& world) const { return viewProjection * Vec4(world, 1.0f); }
    // The world-space ray under a pixel.
    UiRay ray(Vec2 screenPoint) const;
};

}  // namespace engine::ui
