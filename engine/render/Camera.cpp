/*
 * Converts points and rays between world, viewport and screen space, and builds the matrices used
 * for drawing. Every conversion passes through camera space and scales by halfExtent, so the
 * forward and backward paths undo each other at the same depth. Enabling puts the camera on the
 * renderer's list; disabling or destroying it takes it off.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera::~Camera() { onDisabled(); }

Camera* Camera::main() {
    Renderer* r = Renderer::find();
    return r ? r->mainCamera() : nullptr;
}

void Camera::onEnabled() { Renderer::get().enlist(*this); }

void Camera::onDisabled() {
    // Uses find rather than get because a camera can be destroyed when there is no renderer.
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen::width(); }
int Camera::pixelHeight() const { return target_ ? target_->height() : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vec2 Camera::halfExtent(float depth) const {
    // With a 60 degree field of view at depth 10, h is 10 * tan(30°), about 5.77; orthographic
    // ignores depth.
    const float h = orthographic_ ? orthoSize_ : depth * std::tan(fov_ * 0.5f * math::kDegToRad);
    return Vec2(h * aspect(), h);
}

Vec3 Camera::worldToCamera(const Vec3& world) const {
    // The conjugate equals the inverse only for a unit quaternion, so the rotation must be
    // normalized.
    return glm::conjugate(transform().rotation()) * (world - transform().position());
}

Vec3 Camera::worldToViewport(const Vec3& world) const {
    const Vec3 c = worldToCamera(world);
    const Vec2 half = halfExtent(c.z);
    // With a half height of 5, a camera-space y of 2.5 gives (0.5 + 1) * 0.5 = 0.75. In
    // perspective the extent is zero at depth 0 and negative behind the camera, which mirrors x
    // and y, so check z before using them.
    return Vec3((c.x / half.x + 1.0f) * 0.5f, (c.y / half.y + 1.0f) * 0.5f, c.z);
}

Vec3 Camera::worldToScreen(const Vec3& world) const {
    const Vec3 v = worldToViewport(world);
    return Vec3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vec3 Camera::viewportToWorld(const Vec3& v) const {
    const Vec2 half = halfExtent(v.z);
    const Vec3 c((v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z);
    return transform().position() + transform().rotation() * c;
}

Vec3 Camera::screenToWorld(const Vec3& s) const {
    return viewportToWorld(
        Vec3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z));
}

Ray Camera::viewportRay(const Vec2& v) const {
    const Vec3 forward = transform().forward();
    if (orthographic_) return Ray{viewportToWorld(Vec3(v, near_)), forward};
    const Vec3 from = transform().position();
    // Any positive depth gives the same direction once normalized; 1 is simply convenient.
    return Ray{from, glm::normalize(viewportToWorld(Vec3(v, 1.0f)) - from)};
}

Ray Camera::screenRay(const Vec2& s) const {
    return viewportRay(Vec2(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight())));
}

Mat4 Camera::viewMatrix() const {
    // The right-hand factor applies first: move the camera to the origin, then undo its rotation,
    // as worldToCamera does.
    return glm::mat4_cast(glm::conjugate(transform().rotation())) *
           glm::translate(Mat4(1.0f), -transform().position());
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const Vec2 half = halfExtent(0.0f);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_, far_);
    }
    // Takes the full vertical angle, whereas halfExtent halves it itself.
    return glm::perspectiveLH_NO(fov_ * math::kDegToRad, aspect(), near_, far_);
}

}  // namespace engine
