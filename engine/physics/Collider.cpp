/*
 * Holds the settings of one collision shape and tells PhysicsWorld when they change. Box, sphere,
 * capsule and mesh share one set of fields, told apart by type_. The shape setters check for
 * finite input, return early if nothing differs, then store and call changed(), which acts only
 * while there is a record; friction and bounciness are just stored. worldBounds() works from the
 * current fields and transform and needs no record, while body() prefers the record and otherwise
 * climbs the hierarchy.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// world_ and rec_ are left out, since a copied rec_ would make changed() report the original's
// record.
Collider::Collider(const Collider& o)
    : Component(o),
      type_(o.type_),
      centre_(o.centre_),
      size_(o.size_),
      radius_(o.radius_),
      height_(o.height_),
      axis_(o.axis_),
      points_(o.points_),
      trigger_(o.trigger_),
      friction_(o.friction_),
      bounciness_(o.bounciness_) {}

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::onEnabled() {
    PhysicsWorld::current().add(*this);
}

void Collider::onDisabled() {
    if (world_) world_->remove(*this);
}

bool Collider::acceptFinite(const Vec3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

bool Collider::acceptFinite(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Log::error(std::string("[Physics] ") + what + " on \"" + object().name() +
               "\" refused a non-finite value.");
    return false;
}

void Collider::changed() {
    if (rec_) world_->colliderChanged(*rec_);
}

void Collider::setBox(const Vec3& centre, const Vec3& size) {
    if (!acceptFinite(centre, "Collider.setBox") || !acceptFinite(size, "Collider.setBox")) return;
    // type_ is part of the test because centre_ and size_ may already match while another shape is
    // in use.
    if (type_ == ShapeType::Box && centre == centre_ && size == size_) return;
    type_ = ShapeType::Box;
    centre_ = centre;
    size_ = size;
    changed();
}

void Collider::setSphere(const Vec3& centre, float radius) {
    if (!acceptFinite(centre, "Collider.setSphere") || !acceptFinite(radius, "Collider.setSphere")) return;
    if (type_ == ShapeType::Sphere && centre == centre_ && radius == radius_) return;
    type_ = ShapeType::Sphere;
    centre_ = centre;
    radius_ = radius;
    changed();
}

void Collider::setCapsule(const Vec3& centre, float radius, float height, int axis) {
    if (!acceptFinite(centre, "Collider.setCapsule") || !acceptFinite(radius, "Collider.setCapsule") ||
        !acceptFinite(height, "Collider.setCapsule"))
        return;
    if (axis < 0 || axis > 2) {
        Log::error("[Physics] Collider.setCapsule on \"" + object().name() + "\": axis " +
                   std::to_string(axis) + " is not 0, 1 or 2; using 1 (y).");
        // Replaced before the comparison below, so a bad axis on an otherwise identical y capsule
        // logs but does not report a change.
        axis = 1;
    }
    if (type_ == ShapeType::Capsule && centre == centre_ && radius == radius_ && height == height_ && axis == axis_)
        return;
    type_ = ShapeType::Capsule;
    centre_ = centre;
    radius_ = radius;
    height_ = height;
    axis_ = axis;
    changed();
}

void Collider::setMesh(std::vector<Vec3> points) {
    // Every point is checked before any field is written, so a refused mesh leaves the old shape
    // whole; an empty list passes.
    for (const Vec3& p : points)
        if (!acceptFinite(p, "Collider.setMesh")) return;
    if (type_ == ShapeType::Mesh && points == points_) return;
    type_ = ShapeType::Mesh;
    points_ = std::move(points);
    changed();
}

void Collider::fitBoxTo(const Bounds& b) { setBox(b.center(), b.size()); }

void Collider::setCentre(const Vec3& c) {
    if (!acceptFinite(c, "Collider.setCentre")) return;
    if (c == centre_) return;
    centre_ = c;
    changed();
}

void Collider::setSize(const Vec3& s) {
    if (!acceptFinite(s, "Collider.setSize")) return;
    if (s == size_) return;
    size_ = s;
    changed();
}

void Collider::setRadius(float r) {
    if (!acceptFinite(r, "Collider.setRadius")) return;
    if (r == radius_) return;
    radius_ = r;
    changed();
}

void Collider::setHeight(float h) {
    if (!acceptFinite(h, "Collider.setHeight")) return;
    if (h == height_) return;
    height_ = h;
    changed();
}

void Collider::setTrigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    changed();
}

void Collider::setFriction(float f) {
    if (acceptFinite(f, "Collider.setFriction")) friction_ = std::max(0.0f, f);
}

void Collider::setBounciness(float b) {
    if (acceptFinite(b, "Collider.setBounciness")) bounciness_ = std::clamp(b, 0.0f, 1.0f);
}

Bounds Collider::worldBounds() const {
    const Transform& t = transform();
    // Scale goes into the geometry because the pose below carries only rotation and position.
    ShapeGeometry g = ShapeGeometry::make(*this, t.lossyScale());
    if (g.empty()) return Bounds{t.position(), t.position()};
    // The shape's own offset is applied first, then the object's pose: offset (1, 0, 0) on an
    // object at (5, 0, 0) lands at (6, 0, 0), or at (4, 0, 0) after a half turn about y.
    const btTransform toWorld =
        bt::pose(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), bt::vec(g.origin()));
    return g.bounds(toWorld);
}

Body* Collider::body() const {
    // A record without an owner means no body, with no search; without a record the nearest
    // running body upwards, starting at this object, is taken.
    if (rec_) return rec_->owner ? rec_->owner->body : nullptr;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Body* b = o->get<Body>(); b && b->running()) return b;
    return nullptr;
}

int Collider::layer() const {
    return object().layer();
}

}  // namespace engine
