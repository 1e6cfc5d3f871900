/*
 * Turns a collider and a world scale into exact dimensions, then answers inside tests, ray hits
 * and bounds from them and builds the matching Bullet shape. make runs first and applies the scale
 * once, so later queries work in the shape's own frame, with origin_ placing that frame in the
 * object. Boxes, spheres and capsules are solved from a few stored lengths, while a mesh becomes a
 * convex hull held as points and outward planes.
 */
#include "engine/physics/ShapeGeometry.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

constexpr float kPi = math::kPi;
// Bullet needs a little thickness; rays and mass keep the true sizes.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

float maxOf(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The segment is centred on the frame's origin and a must be a unit vector. With a = y and
// halfLength 0.5, p = (1, 2, 0) gives t = 2, clamped to 0.5.
Vec3 closestOnSegment(const Vec3& p, const Vec3& a, float halfLength) {
    float t = std::clamp(glm::dot(p, a), -halfLength, halfLength);
    return a * t;
}

}  // namespace

ShapeGeometry ShapeGeometry::make(const Collider& c, const Vec3& worldScale) {
    ShapeGeometry g;
    // Sizes take the scale without its sign, while the centre below keeps it, so a mirrored object
    // moves its shape to the other side without negative lengths.
    const Vec3 scale = glm::abs(worldScale);
    g.type_ = c.shapeType();
    g.origin_ = worldScale * c.centre();
    g.axis_ = c.axis();
    switch (g.type_) {
        case ShapeType::Box:
            g.half_ = scale * glm::abs(c.size()) * 0.5f;
            g.volume_ = 8.0f * g.half_.x * g.half_.y * g.half_.z;
            break;
        case ShapeType::Sphere:
            g.radius_ = std::fabs(c.radius()) * maxOf(scale);
            g.volume_ = 4.0f / 3.0f * kPi * g.radius_ * g.radius_ * g.radius_;
            break;
        case ShapeType::Capsule: {
            const int a = g.axis_;
            g.radius_ = std::fabs(c.radius()) * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            // The height counts both caps, so the radius comes off each half. Height 2 and radius
            // 0.5 at scale 1 leave 1 - 0.5 = 0.5; a height below the diameter clamps to 0 and the
            // capsule becomes a sphere.
            g.halfSegment_ = std::max(0.0f, std::fabs(c.height()) * scale[a] * 0.5f - g.radius_);
            g.volume_ = kPi * g.radius_ * g.radius_ * (2.0f * g.halfSegment_ + 4.0f / 3.0f * g.radius_);
            break;
        }
        case ShapeType::Mesh: {
            std::vector<Vec3> pts;
            pts.reserve(c.meshPoints().size());
            for (const Vec3& p : c.meshPoints()) pts.push_back(worldScale * (c.centre() + p));
            // The centre is already baked into the points above, so origin_ starts again from zero
            // and makeHull moves it to the centroid.
            g.origin_ = Vec3(0.0f);
            g.makeHull(pts);
            break;
        }
    }
    return g;
}

// The hull's faces give the planes for rays and containment, and its exact volume and centroid;
// the shape frame is moved to the centroid so mass sits where the volume is.
void ShapeGeometry::makeHull(const std::vector<Vec3>& input) {
    if (input.empty()) {
        empty_ = true;
        return;
    }
    btConvexHullComputer hull;
    hull.compute(&input[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(input.size()), 0.0f, 0.0f);
    std::vector<Vec3> verts;
    for (int i = 0; i < hull.vertices.size(); ++i) verts.push_back(bt::vec(hull.vertices[i]));
    // If no hull comes back the input points are kept, but without faces there are no planes, so
    // contains and ray then find nothing.
    if (verts.empty()) verts = input;
    Vec3 inner(0.0f);
    for (const Vec3& v : verts) inner += v;
    // The vertex mean cannot lie outside a convex hull, so it can orient the face normals and be
    // the shared tip of the tetrahedra below.
    inner /= static_cast<float>(verts.size());

    Vec3 centroid(0.0f);
    float volume = 0.0f;
    for (int f = 0; f < hull.faces.size(); ++f) {
        std::vector<Vec3> face;
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = start;
        do {
            face.push_back(verts[static_cast<size_t>(e->getSourceVertex())]);
            e = e->getNextEdgeOfFace();
        } while (e != start && face.size() <= verts.size());
        if (face.size() < 3) continue;
        Vec3 n = glm::cross(face[1] - face[0], face[2] - face[0]);
        float len = glm::length(n);
        if (len <= 1e-12f) continue;
        n /= len;
        if (glm::dot(n, inner - face[0]) > 0.0f) n = -n;
        planes_.emplace_back(n, -glm::dot(n, face[0]));
        // Fans the face into triangles, each forming a tetrahedron with inner. Its volume is a
        // sixth of the triple product, and its centroid, the mean of four corners, is weighted by
        // that volume.
        for (size_t i = 1; i + 1 < face.size(); ++i) {
            float v =
                std::fabs(glm::dot(face[0] - inner, glm::cross(face[i] - inner, face[i + 1] - inner))) / 6.0f;
            volume += v;
            centroid += v * (inner + face[0] + face[i] + face[i + 1]) * 0.25f;
        }
    }
    // A flat hull has no volume to divide by, so the vertex mean stands in for the centroid.
    Vec3 c = volume > 0.0f ? centroid / volume : inner;
    origin_ = c;
    volume_ = volume;
    for (Vec3& v : verts) points_.push_back(v - c);
    // Moving the frame by c adds dot(n, c) to the offset. A face at x = 3 has w = -3; with c.x = 1
    // it becomes -2, the same face at x = 2.
    for (Vec4& p : planes_) p.w += glm::dot(Vec3(p), c);
}

Vec3 ShapeGeometry::axisVector() const {
    Vec3 a(0.0f);
    a[axis_] = 1.0f;
    return a;
}

std::unique_ptr<btCollisionShape> ShapeGeometry::makeBulletShape() const {
    if (empty_) return nullptr;
    switch (type_) {
        case ShapeType::Box: {
            btVector3 half = bt::vec(glm::max(half_, Vec3(kMinExtent)));
            auto box = std::make_unique<btBoxShape>(half);
            float minHalf = std::min(half.x(), std::min(half.y(), half.z()));
            // The margin shrinks with the thinnest side: a smallest half of 0.1 gives 0.025, while
            // from 0.16 up the full 0.04 applies.
            box->setMargin(std::min(kBoxMargin, 0.25f * minHalf));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(std::max(radius_, kMinExtent));
        case ShapeType::Capsule: {
            float r = std::max(radius_, kMinExtent);
            // Bullet's capsule height is the distance between the two cap centres, without the
            // caps.
            float h = 2.0f * halfSegment_;
            if (axis_ == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis_ == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case ShapeType::Mesh: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : points_) hull->addPoint(bt::vec(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return hull;
        }
    }
    return nullptr;
}

bool ShapeGeometry::contains(const Vec3& p) const {
    if (empty_) return false;
    switch (type_) {
        case ShapeType::Box:
            return std::fabs(p.x) < half_.x && std::fabs(p.y) < half_.y && std::fabs(p.z) < half_.z;
        case ShapeType::Sphere:
            return glm::dot(p, p) < radius_ * radius_;
        case ShapeType::Capsule: {
            Vec3 q = p - closestOnSegment(p, axisVector(), halfSegment_);
            return glm::dot(q, q) < radius_ * radius_;
        }
        case ShapeType::Mesh:
            if (planes_.size() < 4) return false;
            return std::all_of(planes_.begin(), planes_.end(),
                               [&](const Vec4& pl) { return glm::dot(Vec3(pl), p) + pl.w < 0.0f; });
    }
    return false;
}

std::optional<ShapeGeometry::RayHit> ShapeGeometry::ray(const Vec3& o, const Vec3& d,
                                                        float maxDistance) const {
    if (empty_ || contains(o)) return std::nullopt;
    std::optional<RayHit> hit;
    switch (type_) {
        case ShapeType::Box:
            hit = rayBox(o, d);
            break;
        case ShapeType::Sphere:
            hit = raySphere(o, d, Vec3(0.0f));
            break;
        case ShapeType::Capsule:
            hit = rayCapsule(o, d);
            break;
        case ShapeType::Mesh:
            hit = rayHull(o, d);
            break;
    }
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

// Slabs: the last slab the ray enters gives the distance and the face normal.
std::optional<ShapeGeometry::RayHit> ShapeGeometry::rayBox(const Vec3& o, const Vec3& d) const {
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half_[i] || o[i] > half_[i]) return std::nullopt;
            continue;
        }
        // With half 1, o.x = -3 and d.x = 1 this gives t1 = 2 and t2 = 4; a negative d reverses
        // them, hence the swap.
        float t1 = (-half_[i] - o[i]) / d[i];
        float t2 = (half_[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    // When enter > exit the ray leaves one slab before it enters another; a negative enter puts
    // the entry behind the start.
    if (enterAxis < 0 || enter > exit || enter < 0.0f) return std::nullopt;
    Vec3 n(0.0f);
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return RayHit{enter, n};
}

std::optional<ShapeGeometry::RayHit> ShapeGeometry::raySphere(const Vec3& o, const Vec3& d,
                                                              const Vec3& centre) const {
    // Solves t * t + 2bt + c = 0, which needs a unit d. With radius 1, m = (-3, 0, 0) and d = (1,
    // 0, 0), b = -3 and c = 8, so disc = 1 and t = 3 - 1 = 2.
    Vec3 m = o - centre;
    float b = glm::dot(m, d);
    float c = glm::dot(m, m) - radius_ * radius_;
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    Vec3 n = math::normalized(m + d * t);
    return RayHit{t, n};
}

// Tests the side as an endless cylinder and the ends as full spheres, then keeps the nearest hit.
// Sphere surface buried in the capsule needs no filter, because a ray from outside meets the outer
// surface first.
std::optional<ShapeGeometry::RayHit> ShapeGeometry::rayCapsule(const Vec3& o, const Vec3& d) const {
    const Vec3 a = axisVector();
    std::optional<RayHit> best;
    auto keep = [&](std::optional<RayHit> h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    // Dropping the axis component leaves a circle test in the plane across the axis. A near 0
    // means the ray runs along the axis and can meet the caps alone.
    Vec3 op = o - a * glm::dot(o, a);
    Vec3 dp = d - a * glm::dot(d, a);
    float A = glm::dot(dp, dp);
    if (A > 1e-12f) {
        float B = glm::dot(op, dp);
        float C = glm::dot(op, op) - radius_ * radius_;
        float disc = B * B - A * C;
        if (disc >= 0.0f) {
            float t = (-B - std::sqrt(disc)) / A;
            Vec3 p = o + d * t;
            if (t >= 0.0f && std::fabs(glm::dot(p, a)) <= halfSegment_)
                keep(RayHit{t, math::normalized(p - a * glm::dot(p, a))});
        }
    }
    keep(raySphere(o, d, a * halfSegment_));
    keep(raySphere(o, d, -a * halfSegment_));
    return best;
}

// Clips the ray by the planes: those it heads into (denom < 0) push enter forward, the others pull
// exit back. For n = (1, 0, 0), w = -1, o.x = 4 and d.x = -1, dist is 3 and t = 3.
std::optional<ShapeGeometry::RayHit> ShapeGeometry::rayHull(const Vec3& o, const Vec3& d) const {
    if (planes_.empty()) return std::nullopt;
    float enter = -INFINITY, exit = INFINITY;
    Vec3 normal(0.0f);
    for (const Vec4& pl : planes_) {
        Vec3 n(pl);
        float denom = glm::dot(n, d);
        float dist = glm::dot(n, o) + pl.w;
        if (std::fabs(denom) < 1e-12f) {
            if (dist > 0.0f) return std::nullopt;
            continue;
        }
        float t = -dist / denom;
        if (denom < 0.0f) {
            if (t > enter) {
                enter = t;
                normal = n;
            }
        } else {
            exit = std::min(exit, t);
        }
    }
    if (enter > exit || enter < 0.0f) return std::nullopt;
    return RayHit{enter, normal};
}

// Uses the true sizes, without the minimum extent or margins given to Bullet. Radii are added
// along the world axes, so toWorld must carry no scale.
Bounds ShapeGeometry::bounds(const btTransform& toWorld) const {
    const Vec3 centre = bt::vec(toWorld.getOrigin());
    Bounds b{centre, centre};
    auto add = [&](const Vec3& local) { b.encapsulate(bt::vec(toWorld * bt::vec(local))); };
    switch (type_) {
        case ShapeType::Box:
            for (int i = 0; i < 8; ++i)
                add(Vec3(i & 1 ? half_.x : -half_.x, i & 2 ? half_.y : -half_.y, i & 4 ? half_.z : -half_.z));
            break;
        case ShapeType::Sphere:
            b.encapsulate(Bounds{centre - Vec3(radius_), centre + Vec3(radius_)});
            break;
        case ShapeType::Capsule:
            for (float s : {-1.0f, 1.0f}) {
                Vec3 end = bt::vec(toWorld * bt::vec(axisVector() * (s * halfSegment_)));
                b.encapsulate(Bounds{end - Vec3(radius_), end + Vec3(radius_)});
            }
            break;
        case ShapeType::Mesh:
            for (const Vec3& p : points_) add(p);
            break;
    }
    return b;
}

}  // namespace engine
