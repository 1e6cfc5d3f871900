// A collision shape on a scene object: box, sphere, capsule or convex mesh, solid or trigger.
// On its own it is static; under a Body it joins that body's compound (see PhysicsWorld.h).
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Body;
class PhysicsWorld;
namespace detail {
struct ColliderRec;
}

enum class ShapeType { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
  public:
    // A unit box.
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    ShapeType shapeType() const { return type_; }
    // Sizes are in the object's local space and follow its world scale. A setter given the shape it
    // has changes nothing: no rebuild of the body, no lost contacts.
    void setBox(const Vec3& centre, const Vec3& size);
    void setSphere(const Vec3& centre, float radius);
    // height is the whole length along axis (0 = x, 1 = y, 2 = z), both caps included.
    void setCapsule(const Vec3& centre, float radius, float height, int axis = 1);
    // The convex hull of these local points; an empty list is legal and makes no shape.
    void setMesh(std::vector<Vec3> points);
    // A box matching a visual's local bounds.
    void fitBoxTo(const Bounds& localBounds);

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& c);
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int axis() const { return axis_; }
    const std::vector<Vec3>& meshPoints() const { return points_; }

    bool trigger() const { return trigger_; }
    void setTrigger(bool on);
    // Friction and bounciness of a touching pair are the averages of the two colliders'.
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // World box around the shape at the object's current pose and scale.
    Bounds worldBounds() const;
    // The body this collider moves with, or nullptr when static.
    Body* body() const;
    int layer() const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class PhysicsWorld;
    bool acceptFinite(const Vec3& v, const char* what) const;
    bool acceptFinite(float v, const char* what) const;
    void changed();

    ShapeType type_ = ShapeType::Box;
    Vec3 centre_{0.0f};
    Vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
    std::vector<Vec3> points_;
    bool trigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    detail::ColliderRec* rec_ = nullptr;
};

}  // namespace engine
