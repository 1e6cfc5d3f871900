/*
 * Drops timestamped points as the object moves and builds quads between neighbouring ones.
 * onLateFrame() first expires old points, then may add one at the back, so points_ runs from
 * oldest to newest. A point with breakBefore set is not joined to the one before it, and
 * breakNext_ holds that mark until the next point is dropped. appendGeometry() changes no points
 * and works out their ages at the time of the call.
 */
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

Trail::~Trail() { onDisabled(); }

void Trail::onEnabled() { Renderer::get().enlist(*this); }

void Trail::onDisabled() {
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

void Trail::setEmitting(bool on) {
    if (on && !emitting_) breakNext_ = true;
    emitting_ = on;
}

void Trail::clear() {
    points_.clear();
    breakNext_ = true;
}

void Trail::expire(double now) {
    const double life = settings_.time;
    auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= life; });
    points_.erase(points_.begin(), alive);
    // The front point has lost its predecessor, so it now begins a ribbon.
    if (!points_.empty()) points_.front().breakBefore = true;
}

void Trail::onLateFrame() {
    const double now = Time::nowPrecise();
    expire(now);
    // Checked after expire(), so an old ribbon still runs out once emission has stopped.
    if (!emitting_) return;
    const Vec3 pos = transform().position();
    const float minDist = std::max(0.0f, settings_.minVertexDistance);
    // Distance counts from the last dropped point, not the last frame: at the default 0.1, two
    // straight moves of 0.06 drop one point, on the second. A pending break skips the test.
    if (!breakNext_ && !points_.empty() && glm::distance(points_.back().position, pos) < minDist) return;
    points_.push_back(Point{pos, transform().up(), now, breakNext_});
    breakNext_ = false;
}

size_t Trail::appendGeometry(std::vector<Mesh::Vertex>& out, const Vec3& cameraForward) const {
    const size_t before = out.size();
    const double now = Time::nowPrecise();
    const float life = std::max(1e-4f, settings_.time);
    auto sideAt = [&](size_t i) {
        const Point& p = points_[i];
        const bool joinPrev = i > 0 && !p.breakBefore;
        const bool joinNext = i + 1 < points_.size() && !points_[i + 1].breakBefore;
        // Spans both joined neighbours, so the two quads meeting at a point share the same edge
        // and leave no gap.
        Vec3 along = (joinNext ? points_[i + 1].position : p.position) - (joinPrev ? points_[i - 1].position : p.position);
        Vec3 normal = settings_.facing == TrailFacing::Up ? p.up : -cameraForward;
        Vec3 side = glm::cross(along, normal);
        float len = glm::length(side);
        // With the default 5 s life, a point 2 s old has age 0.4, and its alpha is 0.7 * 0.6 =
        // 0.42.
        float age = math::clamp01(static_cast<float>(now - p.born) / life);
        float width = math::lerp(settings_.startWidth, settings_.endWidth, age);
        // Coinciding points, or movement along the normal, give no usable side; the width drops to
        // zero instead of dividing by almost nothing.
        return std::pair{len > 1e-6f ? side * (0.5f * width / len) : Vec3(0.0f),
                         Mesh::pack(Color::lerp(settings_.startColor, settings_.endColor, age))};
    };
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (points_[i + 1].breakBefore) continue;
        auto [s0, c0] = sideAt(i);
        auto [s1, c1] = sideAt(i + 1);
        const Vec3 &p0 = points_[i].position, &p1 = points_[i + 1].position;
        const Vec3 n = settings_.facing == TrailFacing::Up ? points_[i].up : -cameraForward;
        const Mesh::Vertex a{p0 - s0, n, {0, 0}, c0}, b{p0 + s0, n, {1, 0}, c0};
        const Mesh::Vertex c{p1 + s1, n, {1, 1}, c1}, d{p1 - s1, n, {0, 1}, c1};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
    return out.size() - before;
}

}  // namespace engine
