// Base of the constraints that tie a body to another body or to the world; the Bullet constraint
// exists while both ends are in the world and goes when either leaves.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class Body;
class PhysicsWorld;
namespace detail {
struct JointRec;
}

class Joint : public Component {
  public:
    Joint(const Joint& other);
    ~Joint() override;

    // nullptr: the joint holds on to the world. The two ends never collide with each other.
    Body* connectedBody() const;
    void setConnectedBody(Body* body);
    // In the object's local space, fixed when the constraint is made: scaling later moves nothing.
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& p);
    // Primary (twist) axis and secondary axis, local; the frame is (axis, secondary, axis x secondary).
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& a);
    const Vec3& secondaryAxis() const { return secondary_; }
    void setSecondaryAxis(const Vec3& a);

    // True while the constraint acts in the world.
    bool connected() const;
    // Removes the constraint for good; the body moves on free.
    void disconnect();
    bool disconnected() const { return disconnected_; }

    void onEnabled() override;
    void onDisabled() override;

  protected:
    Joint() = default;
    // Frames are in each body's centre-of-mass frame; the joint frame's x is the primary axis.
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& connected, btRigidBody& self,
                                                              const btTransform& frameConnected,
                                                              const btTransform& frameSelf) const = 0;
    virtual void setFrames(btTypedConstraint& c, const btTransform& frameConnected,
                           const btTransform& frameSelf) const = 0;
    // Limits and bounce onto the constraint; runs whenever settings changed.
    virtual void configure(btTypedConstraint& c) const = 0;
    // Drive and bounce impulses for one step, after forces and before Bullet solves.
    virtual void beforeStep(btTypedConstraint& c, float dt) const;
    void settingsChanged();
    // The live constraint, or nullptr.
    btTypedConstraint* constraint() const;
    bool acceptFinite(const Vec3& v, const char* what) const;
    bool acceptFinite(float v, const char* what) const;

  private:
    friend class PhysicsWorld;
    void frameChanged();

    Vec3 anchor_{0.0f};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    Vec3 secondary_{0.0f, 1.0f, 0.0f};
    Handle<Body> connected_;
    bool disconnected_ = false;

    PhysicsWorld* world_ = nullptr;
    detail::JointRec* rec_ = nullptr;
};

}  // namespace engine
