/*
 * Resolves anchors, offsets and pivot into a size and a transform position. Sizes are computed on
 * demand by recursing through parent rects; positions are written by applyLayout(), from the
 * topmost linked rect down. A parent grid may rewrite this rect's anchors and offsets, so it is
 * applied before they are read. Methods that go through world space run the layout first.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGrid.h"

namespace engine::ui {

void UiRect::setAnchors(Vec2 lo, Vec2 hi) {
    UiEdits::set(anchorLo_, lo);
    UiEdits::set(anchorHi_, hi);
}

void UiRect::setOffsets(Vec2 lo, Vec2 hi) {
    UiEdits::set(offsetLo_, lo);
    UiEdits::set(offsetHi_, hi);
}

// Resizes around the pivot, keeping the anchored position: position 50, pivot 0.5 and size 200
// give offsets -50 and 150.
void UiRect::setSizeDelta(Vec2 s) {
    const Vec2 pos = anchoredPos();
    const Vec2 lo = pos - s * pivot_;
    UiEdits::set(offsetLo_, lo);
    UiEdits::set(offsetHi_, lo + s);
}

void UiRect::setAnchoredPos(Vec2 p) {
    // Taken before either offset changes; moving both by the same amount preserves the size.
    const Vec2 delta = p - anchoredPos();
    UiEdits::set(offsetLo_, offsetLo_ + delta);
    UiEdits::set(offsetHi_, offsetHi_ + delta);
}

const UiRect::Links& UiRect::links() const {
    const uint64_t now = structureClock();
    Links& links = *links_;
    // Neighbours are looked up again only when the structure clock has moved, since size() and the
    // layout ask for them constantly.
    if (links.clock != now) {
        SceneObject* p = object().parent();
        links.parent = p ? p->get<UiRect>() : nullptr;
        links.parentGrid = p ? p->get<UiGrid>() : nullptr;
        links.canvas = object().get<UiCanvas>();
        links.clock = now;
    }
    return links;
}

Vec2 UiRect::size() {
    if (UiCanvas* c = links().canvas; c && c->drivesRootRect()) return c->rootSize();
    applyParentGrid();
    UiRect* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0.0f);
    // The anchors claim a share of the parent and the delta is added: parent width 400, anchors
    // 0.25 to 0.75 and delta -20 give 180. Without a parent rect only the delta remains.
    return parentSize * (anchorHi_ - anchorLo_) + sizeDelta();
}

void UiRect::setSize(Vec2 s) {
    const Vec2 current = size();
    // Only the difference goes into the delta, so the share claimed by the anchors stays: at 180
    // with delta -20, asking for 250 makes the delta 50.
    setSizeDelta(sizeDelta() + (s - current));
}

void UiRect::fillParent() {
    setAnchors(Vec2(0.0f), Vec2(1.0f));
    setOffsets(Vec2(0.0f), Vec2(0.0f));
}

void UiRect::place(Vec2 anchor, Vec2 pos, Vec2 s, Vec2 pivot) {
    setAnchors(anchor, anchor);
    // With both anchors on one point the offsets alone span the size, and the pivot lands at pos
    // from that anchor.
    const Vec2 lo = pos - s * pivot;
    UiEdits::set(pivot_, pivot);
    UiEdits::set(offsetLo_, lo);
    UiEdits::set(offsetHi_, lo + s);
}

Quat UiRect::rotation() const {
    return transform().localRotation();
}
void UiRect::setRotation(const Quat& q) {
    transform().setLocalRotation(q);
}
void UiRect::setRotationZ(float degrees) {
    setRotation(math::euler(Vec3(0.0f, 0.0f, degrees)));
}
Vec3 UiRect::scale() const {
    return transform().localScale();
}
void UiRect::setScale(const Vec3& s) {
    transform().setLocalScale(s);
}

UiBounds UiRect::localBounds() {
    const Vec2 s = size();
    // The local origin is the pivot, so pivot 0.5 and width 100 span -50 to 50.
    const Vec2 lo = -pivot_ * s;
    return UiBounds{lo, lo + s};
}

std::array<Vec3, 4> UiRect::worldCorners() {
    applyLayout();
    const UiBounds b = localBounds();
    const Transform& t = transform();
    // Order: lower-left, upper-left, upper-right, lower-right.
    return {t.toWorldPoint(Vec3(b.min.x, b.min.y, 0.0f)), t.toWorldPoint(Vec3(b.min.x, b.max.y, 0.0f)),
            t.toWorldPoint(Vec3(b.max.x, b.max.y, 0.0f)), t.toWorldPoint(Vec3(b.max.x, b.min.y, 0.0f))};
}

std::optional<Vec2> UiRect::screenToLocal(Vec2 p, const UiView* view) {
    std::optional<UiView> own;
    if (!view) {
        own = this->view();
        if (!own) return std::nullopt;
        view = &*own;
    }
    applyLayout();
    const UiRay ray = view->ray(p);
    const Mat4 toLocal = transform().worldToLocal();
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    // w = 0 keeps the translation out of the direction.
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    // A ray parallel to the rect's plane (local z = 0) has no hit, and a negative t below means
    // the plane lies behind the ray's origin.
    if (std::abs(d.z) < 1e-9f) return std::nullopt;
    const float t = -o.z / d.z;
    if (t < 0.0f) return std::nullopt;
    const Vec3 hit = o + d * t;
    return Vec2(hit.x, hit.y);
}

bool UiRect::containsScreenPoint(Vec2 p, const UiView* view) {
    auto local = screenToLocal(p, view);
    return local && localBounds().contains(*local);
}

float UiRect::pixelsPerUnit(const UiView* view) {
    std::optional<UiView> own;
    if (!view) {
        own = this->view();
        if (!own) return 1.0f;
        view = &*own;
    }
    applyLayout();
    const Transform& t = transform();
    auto a = view->toScreen(t.toWorldPoint(Vec3(0.0f)));
    auto b = view->toScreen(t.toWorldPoint(Vec3(0.0f, 1.0f, 0.0f)));
    if (!a || !b) return 1.0f;
    // Screen length of one local unit along y, so scale and projection are included; 1 stands in
    // when it can't be measured.
    const float d = glm::length(Vec2(*b) - Vec2(*a));
    return d > 1e-6f ? d : 1.0f;
}

UiRect* UiRect::parentRect() const {
    return links().parent;
}

UiCanvas* UiRect::canvas() const {
    return object().findInParents<UiCanvas>();
}

UiCanvas* UiRect::rootCanvas() const {
    UiCanvas* found = nullptr;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (UiCanvas* c = o->get<UiCanvas>()) found = c;
    return found;
}

std::optional<UiView> UiRect::view() const {
    UiCanvas* c = rootCanvas();
    return c ? c->view() : std::nullopt;
}

void UiRect::applyParentGrid() {
    if (UiGrid* grid = links().parentGrid; grid && grid->enabled()) grid->apply();
}

void UiRect::applyLocalLayout() {
    if (UiCanvas* c = links().canvas; c && c->drivesRootRect()) {
        c->placeRoot();
        return;
    }
    UiRect* parent = parentRect();
    // Without a parent rect the transform keeps the position it has.
    if (!parent) return;
    applyParentGrid();
    const Vec2 ps = parent->size();
    // The parent's lower-left corner in its own pivot-centred space. For width 400 and pivot 0.5
    // that is -200; anchors at 0.5 and offsets -50 to 50 then give lo = -50, and a pivot of 0.5
    // puts the position at 0.
    const Vec2 parentLo = -parent->pivot_ * ps;
    const Vec2 lo = parentLo + anchorLo_ * ps + offsetLo_;
    const Vec2 s = ps * (anchorHi_ - anchorLo_) + sizeDelta();
    const Vec2 at = lo + pivot_ * s;
    Transform& t = transform();
    // Layout drives x and y only; z stays as set.
    const Vec3 target(at.x, at.y, t.localPosition().z);
    if (t.localPosition() != target) t.setLocalPosition(target);
}

void UiRect::applyLayout() {
    // Ancestors go first, so world positions read afterwards rest on an up-to-date chain.
    if (UiRect* parent = parentRect()) parent->applyLayout();
    applyLocalLayout();
}

}  // namespace engine::ui
