#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
uint64_t g_poseClock = 0;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markDirty() {
    version_ = ++g_poseClock;
    invalidate();
}

void Transform::markWritten() {
    version_ = ++g_poseClock;
}

void Transform::invalidate() {
    // A dirty transform never has a clean descendant: reading a child computes its parent first.
    if (dirty_) return;
    dirty_ = true;
    for (SceneObject* c : owner_->children()) c->transform().invalidate();
}

uint64_t Transform::poseClock() { return g_poseClock; }

uint64_t Transform::poseVersion() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
    return v;
}

// A write of the value already held leaves every world matrix below valid, so nothing is recomputed;
// it still counts as a pose write (a body under it is placed there and woken at the next step).
void Transform::setLocalPosition(const glm::vec3& p) {
    if (p == localPos_) return markWritten();
    localPos_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    if (n == localRot_) return markWritten();
    localRot_ = n;
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    if (s == localScale_) return markWritten();
    localScale_ = s;
    markDirty();
}
void Transform::setLocalPose(const glm::vec3& p, const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    if (p == localPos_ && n == localRot_) return markWritten();
    localPos_ = p;
    localRot_ = n;
    markDirty();
}

// Translation * rotation * scale, and the parent's product with it, written out for what they are:
// affine matrices, whose bottom row is (0, 0, 0, 1). Each entry is the same sum of the same products
// as the general 4x4 products give, less the terms that are zero.
void Transform::recompute() const {
    const glm::mat3 r = glm::mat3_cast(localRot_);
    const glm::vec3 c0 = r[0] * localScale_.x;
    const glm::vec3 c1 = r[1] * localScale_.y;
    const glm::vec3 c2 = r[2] * localScale_.z;
    if (Transform* p = parent()) {
        const glm::mat4& m = p->localToWorld();
        const glm::vec3 m0(m[0]), m1(m[1]), m2(m[2]), m3(m[3]);
        world_[0] = glm::vec4(m0 * c0.x + m1 * c0.y + m2 * c0.z, 0.0f);
        world_[1] = glm::vec4(m0 * c1.x + m1 * c1.y + m2 * c1.z, 0.0f);
        world_[2] = glm::vec4(m0 * c2.x + m1 * c2.y + m2 * c2.z, 0.0f);
        world_[3] = glm::vec4(m0 * localPos_.x + m1 * localPos_.y + m2 * localPos_.z + m3, 1.0f);
        worldRot_ = glm::normalize(p->rotation() * localRot_);
    } else {
        world_[0] = glm::vec4(c0, 0.0f);
        world_[1] = glm::vec4(c1, 0.0f);
        world_[2] = glm::vec4(c2, 0.0f);
        world_[3] = glm::vec4(localPos_, 1.0f);
        worldRot_ = localRot_;
    }
    dirty_ = false;
    inverseDirty_ = true;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& world) {
    Transform* p = parent();
    setLocalPosition(p ? p->toLocalPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPose(const glm::vec3& world, const glm::quat& worldRot) {
    Transform* p = parent();
    if (p) {
        setLocalPose(p->toLocalPoint(world), glm::inverse(p->rotation()) * worldRot);
    } else {
        setLocalPose(world, worldRot);
    }
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    const glm::vec3 to = worldPoint - position();
    if (math::normalized(to) == glm::vec3(0.0f)) return;
    setRotation(math::looking(to, up));
}

glm::vec3 Transform::toLocalDir(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::copyLocalFrom(const Transform& other) {
    localPos_ = other.localPos_;
    localRot_ = other.localRot_;
    localScale_ = other.localScale_;
    markDirty();
}

}  // namespace engine
