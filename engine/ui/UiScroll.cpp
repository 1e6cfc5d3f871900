/*
 * Moves a content rect within the object's own rect, doing all measuring in that rect's local
 * space. Drag and wheel input move the content at once through moveContentBy, while onLateFrame
 * adds spring and coasting between drags and samples the velocity during them. overflow() is the
 * shared limit: it gives the correction that brings the content back to the view's edge. Changes
 * are reported by comparing positions, so wheel and drag movement reaches listeners at the next
 * late frame.
 */
#include "engine/ui/UiScroll.h"

#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine::ui {
namespace {

// Overscroll resistance: how far the content follows a drag past its end.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows with the stretch but stays below viewSize: a stretch of 100 over a view of
    // 200 gives about 43.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           math::sign(overStretch);
}

// Below this the spring snaps home, so it never creeps for ever.
constexpr float kSettle = 0.05f;
// Exponential decay alone would not reach zero, so slower coasting is cut off.
constexpr float kStopSpeed = 1.0f;

}  // namespace

UiBounds UiScroll::viewBounds() {
    UiRect* own = object().get<UiRect>();
    return own ? own->localBounds() : UiBounds{};
}

// Takes the box around all four transformed corners, so rotated or scaled content is measured by
// its extent in the view. Without content the view itself is returned, which leaves nothing to
// scroll.
UiBounds UiScroll::contentBounds() {
    UiRect* c = content_.get();
    if (!c) return viewBounds();
    const auto corners = c->worldCorners();
    const Mat4 toView = transform().worldToLocal();
    UiBounds b{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& w : corners) {
        const Vec2 p = Vec2(toView * Vec4(w, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// With a view of 0 to 100 and content of 0 to 300, a delta of 20 puts the content at 20 to 320 and
// returns -20. Disabled axes return 0.
Vec2 UiScroll::overflow(Vec2 delta) {
    const UiBounds v = viewBounds();
    UiBounds c = contentBounds();
    c.min += delta;
    c.max += delta;
    const Vec2 pivot = content_ ? content_->pivot() : Vec2(0.5f);
    Vec2 off(0.0f);
    for (int i = 0; i < 2; ++i) {
        if (axes()[i] == 0.0f) continue;
        // Content smaller than the view is treated as view-sized around its pivot.
        const float excess = v.size()[i] - c.size()[i];
        // The pivot decides where small content rests: content at 60 to 100 in a view of 0 to 100
        // with pivot 1 widens to 0 to 100, so it stays at the top.
        if (excess > 0.0f) {
            c.min[i] -= excess * pivot[i];
            c.max[i] += excess * (1.0f - pivot[i]);
        }
        if (c.min[i] > v.min[i])
            off[i] = v.min[i] - c.min[i];
        else if (c.max[i] < v.max[i])
            off[i] = v.max[i] - c.max[i];
    }
    return off;
}

Vec2 UiScroll::contentPos() const {
    return const_cast<UiScroll*>(this)->contentBounds().min;
}

void UiScroll::moveContentBy(Vec2 d) {
    UiRect* c = content_.get();
    if (!c || d == Vec2(0.0f)) return;
    // A w of 0 makes this a direction, so only rotation and scale apply; the step then goes into
    // the parent's space, where anchoredPos is measured.
    const Vec4 world = transform().localToWorld() * Vec4(d, 0.0f, 0.0f);
    SceneObject* parent = c->object().parent();
    const Vec4 local = parent ? parent->transform().worldToLocal() * world : world;
    c->setAnchoredPos(c->anchoredPos() + Vec2(local));
}

Vec2 UiScroll::normalizedPosition() {
    const UiBounds v = viewBounds(), c = contentBounds();
    Vec2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        // A view of 0 to 100 over content of -50 to 150 hides 100 units and reads 0.5.
        const float hidden = c.size()[i] - v.size()[i];
        if (hidden <= 1e-4f)
            out[i] = v.min[i] > c.min[i] ? 1.0f : 0.0f;
        else
            out[i] = (v.min[i] - c.min[i]) / hidden;
    }
    return out;
}

void UiScroll::setNormalizedPosition(Vec2 p) {
    const UiBounds v = viewBounds(), c = contentBounds();
    Vec2 move(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float hidden = c.size()[i] - v.size()[i];
        if (hidden <= 1e-4f) continue;
        // Solves normalizedPosition for the content's minimum edge. The value isn't clamped, so
        // one outside 0 to 1 leaves the content overscrolled.
        move[i] = (v.min[i] - p[i] * hidden) - c.min[i];
        velocity_[i] = 0.0f;
    }
    moveContentBy(move);
    notifyIfMoved();
}

void UiScroll::setHorizontalPosition(float x) {
    setNormalizedPosition(Vec2(x, normalizedPosition().y));
}
void UiScroll::setVerticalPosition(float y) {
    setNormalizedPosition(Vec2(normalizedPosition().x, y));
}

void UiScroll::onDragBegin(const UiPointer& p) {
    UiRect* own = object().get<UiRect>();
    auto local = own ? own->screenToLocal(p.position) : std::nullopt;
    // If the drag can't start, dragging_ stays false and the later drag and end calls are ignored.
    if (!local || !content_) return;
    pointerStart_ = *local;
    contentStart_ = contentPos();
    velocity_ = Vec2(0.0f);
    dragging_ = true;
    dragBegin_.raise();
}

void UiScroll::onDrag(const UiPointer& p) {
    if (!dragging_) return;
    UiRect* own = object().get<UiRect>();
    auto local = own ? own->screenToLocal(p.position) : std::nullopt;
    if (!local) return;
    const Vec2 current = contentPos();
    // Measured from the drag's start rather than the last event, so resistance and rounding don't
    // build up.
    Vec2 target = contentStart_ + (*local - pointerStart_) * axes();
    const Vec2 off = overflow(target - current);
    target += off;
    if (elastic_) {
        const Vec2 view = viewBounds().size();
        // Adding off put the target on the edge; this lets part of the overshoot back in. With a
        // view of 200, pulling 100 too far shows about 43.
        for (int i = 0; i < 2; ++i)
            if (off[i] != 0.0f) target[i] -= rubberDelta(off[i], view[i]);
    }
    moveContentBy(target - current);
}

void UiScroll::onDragEnd(const UiPointer&) {
    if (!dragging_) return;
    dragging_ = false;
    dragEnd_.raise();
}

void UiScroll::onDisabled() {
    // Ends an open drag here so that each dragBegin still gets its dragEnd.
    if (dragging_) {
        dragging_ = false;
        dragEnd_.raise();
    }
}

void UiScroll::onScrollWheel(Vec2 delta) {
    Vec2 move = Vec2(-delta.x, -delta.y) * wheelStep_ * axes();
    // The wheel stops at the edge even when elastic is on.
    move += overflow(move);
    moveContentBy(move);
}

void UiScroll::onLateFrame() {
    if (!content_) return;
    const float dt = Time::unscaledDelta();
    const Vec2 pos = contentPos();
    if (dt > 0.0f && !dragging_) {
        const Vec2 off = overflow(Vec2(0.0f));
        Vec2 next = pos;
        for (int i = 0; i < 2; ++i) {
            if (axes()[i] == 0.0f) {
                velocity_[i] = 0.0f;
            } else if (elastic_ && off[i] != 0.0f) {
                float speed = velocity_[i];
                if (std::abs(off[i]) < kSettle) {
                    next[i] = pos[i] + off[i];
                    speed = 0.0f;
                } else {
                    next[i] = math::smoothDamp(pos[i], pos[i] + off[i], speed, elasticity_, dt);
                }
                velocity_[i] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 100 falls to 13.5 after one second.
                velocity_[i] *= std::pow(deceleration_, dt);
                if (std::abs(velocity_[i]) < kStopSpeed) velocity_[i] = 0.0f;
                next[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        if (!elastic_) next += overflow(next - pos);
        moveContentBy(next - pos);
    }
    if (dt > 0.0f && dragging_ && inertia_ && hasLastPos_) {
        const Vec2 measured = (pos - lastPos_) / dt;
        // Smooths the release speed over several frames; at 60 frames a second each sample weighs
        // about 0.17, and holding still lets it fade.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    lastPos_ = contentPos();
    hasLastPos_ = true;
    notifyIfMoved();
}

void UiScroll::notifyIfMoved() {
    const Vec2 pos = contentPos();
    // The first call only records a baseline, so the initial position isn't reported as a change.
    if (!hasReported_) {
        hasReported_ = true;
        reported_ = pos;
        return;
    }
    if (pos == reported_) return;
    reported_ = pos;
    valueChanged_.raise(normalizedPosition());
}

}  // namespace engine::ui
