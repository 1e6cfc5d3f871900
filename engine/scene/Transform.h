// Local and world placement of a scene object in the transform hierarchy.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPos_; }
    const glm::quat& localRotation() const { return localRot_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalPose(const glm::vec3& p, const glm::quat& q);

    // Inline: the world pose is kept until an edit here or above marks it dirty, and most reads find it clean.
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    glm::quat rotation() const {
        localToWorld();
        return worldRot_;
    }
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPose(const glm::vec3& world, const glm::quat& worldRot);

    // Turns the forward axis toward a world point, keeping up as near up as it can; a point straight above
    // or below turns the shortest way and a point on the object keeps the rotation, so it never yields NaN.
    void lookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 toWorldPoint(const glm::vec3& local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }
    glm::vec3 toLocalPoint(const glm::vec3& world) const { return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f)); }
    glm::vec3 toWorldDir(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 toLocalDir(const glm::vec3& world) const;
    const glm::mat4& localToWorld() const {
        if (dirty_) recompute();
        return world_;
    }
    // Kept beside the world matrix: the inverse is the dearer half and points are brought into local
    // space far more often than the pose changes.
    const glm::mat4& worldToLocal() const {
        if (dirty_) recompute();
        if (inverseDirty_) {
            inverse_ = glm::inverse(world_);
            inverseDirty_ = false;
        }
        return inverse_;
    }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    // Bumped whenever this object's world pose may have changed (its own or an ancestor's edit).
    uint64_t poseVersion() const;
    // The latest pose version handed out to any transform: a pose whose version is at most this value
    // has not been written since it was read.
    static uint64_t poseClock();

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    // A new pose version without invalidating anything: the value written was the one held.
    void markWritten();
    void invalidate();
    void recompute() const;
    void copyLocalFrom(const Transform& other);

    SceneObject* owner_;
    glm::vec3 localPos_{0.0f};
    glm::quat localRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRot_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace engine
