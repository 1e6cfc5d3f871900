// A collider's shape at one world scale in its own frame: the exact form that rays, bounds and
// mass use, and the Bullet shape made from it.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"

class btCollisionShape;
class btTransform;

namespace engine {

class ShapeGeometry {
  public:
    struct RayHit {
        float distance;
        Vec3 normal;
    };

    static ShapeGeometry make(const Collider& c, const Vec3& worldScale);

    bool empty() const { return empty_; }
    // Where the shape's frame sits in the object's frame (unscaled, the object's axes).
    const Vec3& origin() const { return origin_; }
    float volume() const { return volume_; }
    std::unique_ptr<btCollisionShape> makeBulletShape() const;

    // Strictly inside; surface points are outside.
    bool contains(const Vec3& p) const;
    // o and d in the shape frame, d unit. No hit when o is inside the shape.
    std::optional<RayHit> ray(const Vec3& o, const Vec3& d, float maxDistance) const;
    Bounds bounds(const btTransform& shapeToWorld) const;

  private:
    void makeHull(const std::vector<Vec3>& points);
    std::optional<RayHit> rayBox(const Vec3& o, const Vec3& d) const;
    std::optional<RayHit> raySphere(const Vec3& o, const Vec3& d, const Vec3& centre) const;
    std::optional<RayHit> rayCapsule(const Vec3& o, const Vec3& d) const;
    std::optional<RayHit> rayHull(const Vec3& o, const Vec3& d) const;
    Vec3 axisVector() const;

    ShapeType type_ = ShapeType::Box;
    bool empty_ = false;
    Vec3 origin_{0.0f};
    Vec3 half_{0.0f};
    float radius_ = 0.0f;
    float halfSegment_ = 0.0f;
    int axis_ = 1;
    std::vector<Vec3> points_;
    std::vector<Vec4> planes_;  // outward normal and offset: inside where dot(n, p) + w <= 0
    float volume_ = 0.0f;
};

}  // namespace engine
