// A view of the scene: orthographic (size = half the view height in world units) or perspective
// (vertical field of view), drawing the layers in its culling mask into the screen or a render target.
// Conversions between world, viewport (0..1) and screen pixels (origin lower-left) are exact and work
// headless; camera space is the inverse of the camera's world position and rotation (scale ignored),
// x right, y up, z forward.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ClearFlags { Color, Depth, Nothing };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first live, enabled camera marked main, in scene order; nullptr when none.
    static Camera* main();

    bool isMain() const { return main_; }
    void setMain(bool on) { main_ = on; }

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthoSize_; }
    void setOrthographicSize(float halfHeight) { orthoSize_ = halfHeight; }
    // Vertical, in degrees.
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float degrees) { fov_ = degrees; }
    float nearClip() const { return near_; }
    void setNearClip(float d) { near_ = d; }
    float farClip() const { return far_; }
    void setFarClip(float d) { far_ = d; }

    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask() const { return mask_; }
    void setCullingMask(uint32_t mask) { mask_ = mask; }
    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (mask_ >> layer & 1u) != 0; }

    const Color& clearColor() const { return clearColor_; }
    void setClearColor(const Color& c) { clearColor_ = c; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(ClearFlags f) { clearFlags_ = f; }
    // Lower depth draws first; later cameras draw over earlier ones.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // nullptr draws to the screen.
    const std::shared_ptr<RenderTarget>& target() const { return target_; }
    void setTarget(std::shared_ptr<RenderTarget> t) { target_ = std::move(t); }

    // The target's size in pixels (the screen's without a target).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 worldToCamera(const Vec3& world) const;
    // x, y in 0..1 across the view; z = depth along forward in world units.
    Vec3 worldToViewport(const Vec3& world) const;
    // x, y in pixels from the lower-left corner; z = depth.
    Vec3 worldToScreen(const Vec3& world) const;
    Vec3 viewportToWorld(const Vec3& viewport) const;
    Vec3 screenToWorld(const Vec3& screen) const;
    Vec3 screenToWorld(float x, float y, float depth) const { return screenToWorld(Vec3(x, y, depth)); }
    // Orthographic: from the near plane under the point, along forward; perspective: from the camera.
    Ray screenRay(const Vec2& screen) const;
    Ray viewportRay(const Vec2& viewport) const;

    // For drawing: world to camera space, and camera space to GL clip space.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Renderer;
    // Half the view's width and height at a depth (constant when orthographic).
    Vec2 halfExtent(float depth) const;

    bool main_ = false;
    bool orthographic_ = true;
    float orthoSize_ = 5.0f;
    float fov_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    uint32_t mask_ = 0xffffffffu;
    Color clearColor_{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags_ = ClearFlags::Color;
    float depth_ = 0.0f;
    std::shared_ptr<RenderTarget> target_;
    RenderSlot slot_;
};

}  // namespace engine
