/*
 * Runs a world's interface from two hooks: the Pointer phase turns queued input into element
 * callbacks, and the Render phase builds and draws the draw list. Layout, hit testing and drawing
 * share one depth-first walk, which places rects on the way down and hands a visitor the group
 * opacity, tap switch, clip and masks gathered above a graphic. Hit tests read a kept list of
 * targets, rebuilt when a counter, view or pose no longer matches, and input then climbs from the
 * front-most hit to an interactive that takes the event. Because walking also places rects,
 * neither hits nor drawing need resolveLayout() first.
 */
#include "engine/ui/Ui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEdits.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiInteractive.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"

namespace engine::ui {
namespace {

// Nearest first: the object's own interactives, then its parent's, so a press on a label inside a
// button reaches the button. Components that are not running are passed over and the climb goes
// on. A null start gives null, which callers rely on when nothing was hit.
template <class Pred>
UiInteractive* findUp(SceneObject* o, Pred&& pred) {
    for (; o; o = o->parent())
        for (UiInteractive* c : o->getAll<UiInteractive>())
            if (c->running() && pred(*c)) return c;
    return nullptr;
}

// Stops an element's exception here, so the rest of the queued events are still delivered and the
// caller finishes updating its pointer state.
template <class F>
void guarded(const char* what, UiInteractive& target, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string("[ UI ] ") + what + " of " + target.typeName() + " on '" +
                   target.object().name() + "' threw: " + e.what());
    } catch (...) {
        Log::error(std::string("[ UI ] ") + what + " of " + target.typeName() + " on '" +
                   target.object().name() + "' threw an unknown exception");
    }
}

// Axis-aligned box as min x, min y, max x, max y, so a rotated mask clips to a box larger than
// itself. Corners that do not project are left out; if none does, the box stays inside out and any
// intersection with it is empty.
Vec4 screenBox(UiRect& r, const UiView& view) {
    Vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    for (const Vec3& w : r.worldCorners())
        if (auto s = view.toScreen(w)) {
            box.x = std::min(box.x, s->x);
            box.y = std::min(box.y, s->y);
            box.z = std::max(box.z, s->x);
            box.w = std::max(box.w, s->y);
        }
    return box;
}

// Boxes that do not overlap come out inside out: x 0 to 10 with x 20 to 30 gives 20 to 10. Further
// intersections keep it that way, since the low side only grows and the high side only shrinks.
Vec4 intersect(const Vec4& a, const Vec4& b) {
    return Vec4(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
}

// Climbs the whole parent chain without stopping early, so the last canvas found is the topmost. A
// canvas with none above it returns itself.
UiCanvas* outermost(UiCanvas& c) {
    UiCanvas* root = &c;
    for (SceneObject* o = c.object().parent(); o; o = o->parent())
        if (UiCanvas* above = o->get<UiCanvas>()) root = above;
    return root;
}

}  // namespace

// What the groups and masks above an element make of it, and the element's own size.
struct Ui::WalkState {
    // Entries are never popped during a walk; they link outwards through their index, so a target
    // can still name its mask after the walk has left that subtree.
    struct Mask {
        UiRect* rect;
        Vec2 size;
        int outer;  // the mask around this one, -1 for none
    };

    // Held by reference: the view must outlive the walk.
    const UiView& view;
    // Hit walks skip subtrees whose groups catch no taps and never clip.
    bool tapTargetsOnly = false;
    // Product of the enabled groups on the way down: 0.5 inside 0.5 gives 0.25.
    float alpha = 1.0f;
    bool catchesTaps = true;
    Vec4 clip{-UiDrawList::kNoClip, -UiDrawList::kNoClip, UiDrawList::kNoClip, UiDrawList::kNoClip};
    // Every mask met so far, and the innermost one around the current object (-1 for none).
    std::vector<Mask> masks;
    int mask = -1;
    // Set just before an object's graphics are visited and overwritten by its children, so these
    // two hold for the visitor call only. Null when the object has no rect.
    UiRect* rect = nullptr;
    Vec2 size{0.0f};
};

// Tap targets and masks with their inverse world matrices and local bounds; kept while the frame, the
// scene's structure, the interface's settings, the screen, the canvases' views and every pose stay.
struct Ui::HitTargets {
    // The pose version is stored next to the matrix it belongs to; once the transform reports
    // another number, the matrix is out of date.
    struct Shape {
        Mat4 toLocal{1.0f};
        UiBounds bounds;
        const Transform* transform = nullptr;
        uint64_t pose = 0;
    };
    // The view and mask fields are indices into the lists below, with mask -1 for none.
    struct Target {
        UiGraphic* graphic;
        UiCanvas* canvas;
        int view;
        int mask;
        Shape shape;
    };
    struct Mask {
        int outer;
        Shape shape;
    };

    // Runs parallel to views: entry i of one belongs to entry i of the other.
    std::vector<UiCanvas*> canvases;
    std::vector<UiView> views;
    std::vector<Target> targets;
    std::vector<Mask> masks;
    bool built = false;
    int64_t frame = 0;
    uint64_t structure = 0;
    uint64_t edits = 0;
    Vec2 screen{0.0f};

    bool fresh() const;
    void clear();
    // UiRect::containsScreenPoint through the kept inverse world matrix.
    static bool contains(const Shape& shape, const UiRay& ray);
    static Shape shapeOf(UiRect& rect, Vec2 size);
};

namespace {

// Exact comparison with no tolerance, so even the smallest camera change rebuilds the targets.
bool sameView(const UiView& a, const UiView& b) {
    return a.viewProjection == b.viewProjection && a.pixels == b.pixels;
}

// The rect's size under a parent whose size is known, as UiRect::size() works it out from the root down.
Vec2 sizeUnder(UiRect& r, const UiRect* parent, Vec2 parentSize) {
    if (UiCanvas* c = r.object().get<UiCanvas>(); c && c->drivesRootRect()) return c->rootSize();
    const Vec2 ps = parent ? parentSize : Vec2(0.0f);
    // The anchors take a share of the parent and sizeDelta is added: a parent 200 wide with
    // anchors 0.25 to 0.75 and a delta of 10 gives 110.
    return ps * (r.anchorHi() - r.anchorLo()) + r.sizeDelta();
}

// UiRect::applyLocalLayout with the parent's size handed down instead of worked out again from the
// root for every element; the parent's grid has already placed its cells. Returns the rect's size.
Vec2 layOut(UiRect& r, const UiRect* parent, Vec2 parentSize) {
    if (UiCanvas* c = r.object().get<UiCanvas>(); c && c->drivesRootRect()) {
        c->placeRoot();
        return c->rootSize();
    }
    // Without a parent rect only the size is worked out; the position stays as it is.
    if (!parent) return sizeUnder(r, parent, parentSize);
    const Vec2 ps = parentSize;
    const Vec2 parentLo = -parent->pivot() * ps;
    const Vec2 lo = parentLo + r.anchorLo() * ps + r.offsetLo();
    const Vec2 s = ps * (r.anchorHi() - r.anchorLo()) + r.sizeDelta();
    // Local positions are measured from the parent's pivot. Parent 200 wide with pivot 0.5 starts
    // at -100; anchors 0.25 to 0.75, offsetLo 5 and sizeDelta -10 give lo -45 and size 90, so with
    // pivot 0.5 the rect lands at 0.
    const Vec2 at = lo + r.pivot() * s;
    Transform& t = r.transform();
    const Vec3 target(at.x, at.y, t.localPosition().z);
    // A settled layout writes nothing, so walking it again leaves alone the transforms whose pose
    // versions the hit targets compare.
    if (t.localPosition() != target) t.setLocalPosition(target);
    return s;
}

// A grid places its cells as the first of them is laid out, as UiRect does for every cell.
bool hasLaidOutChild(const SceneObject& o) {
    for (const SceneObject* c : o.children())
        if (c->alive() && c->activeInScene() && c->get<UiRect>()) return true;
    return false;
}

// The pivot is the local origin: size 100 with pivot 0.25 spans -25 to 75.
UiBounds boundsOf(Vec2 size, Vec2 pivot) {
    const Vec2 lo = -pivot * size;
    return UiBounds{lo, lo + size};
}

}  // namespace

Ui::Ui(World& world) : world_(world) {
    pointerHook_ = world_.addHook(FramePhase::Pointer, [this] { processPointers(); });
    renderHook_ = world_.addHook(FramePhase::Render, [this] { render(); });
}

Ui::~Ui() {
    // Both hooks captured this, so they must go before the object does.
    world_.removeHook(pointerHook_);
    world_.removeHook(renderHook_);
    // The GL objects die with their context when that is already gone.
    if (renderer_ && !SDL_GL_GetCurrentContext()) renderer_->abandon();
}

Ui& Ui::get() {
    return of(World::current());
}

// ---- canvases and layout ----

void Ui::addCanvas(UiCanvas& canvas) {
    // The edit count is part of what HitTargets::fresh() compares, so a new canvas makes the kept
    // targets stale.
    UiEdits::note();
    Handle<UiCanvas> h(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void Ui::removeCanvas(UiCanvas& canvas) {
    UiEdits::note();
    const int32_t id = canvas.id();
    // Also sweeps out handles whose canvas is already gone.
    std::erase_if(canvases_, [id](const Handle<UiCanvas>& h) { return h.id() == id || !h; });
}

std::vector<UiCanvas*> Ui::canvasesInDrawOrder() {
    std::erase_if(canvases_, [](const Handle<UiCanvas>& h) { return !h; });
    std::vector<UiCanvas*> out;
    for (const auto& h : canvases_)
        if (UiCanvas* c = h.get(); c->running()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](UiCanvas* a, UiCanvas* b) {
        // A nested canvas takes its group from the outermost canvas above it, but competes inside
        // that group with its own sort order. The id settles ties, which keeps the order the same
        // from frame to frame.
        const bool aw = outermost(*a)->renderMode() == UiRenderMode::WorldSpace;
        const bool bw = outermost(*b)->renderMode() == UiRenderMode::WorldSpace;
        if (aw != bw) return aw;
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->id() < b->id();
    });
    return out;
}

template <class Visit>
void Ui::walkObject(SceneObject& o, bool canvasRoot, const UiRect* parent, Vec2 parentSize, WalkState& st,
                    Visit& visit) {
    if (!o.alive() || !o.activeInScene()) return;
    // A running nested canvas has its own entry in the canvas list and is walked from there; going
    // into it here would visit its graphics twice. One that is not running is walked like a plain
    // object.
    if (!canvasRoot)
        if (UiCanvas* nested = o.get<UiCanvas>(); nested && nested->running()) return;
    UiRect* rect = o.get<UiRect>();
    Vec2 size(0.0f);
    if (rect) {
        if (canvasRoot) {
            // The root of a walk: its parent's size is not known here.
            rect->applyLocalLayout();
            size = rect->size();
        } else {
            size = layOut(*rect, parent, parentSize);
        }
    }
    // Groups and masks act on this subtree only, so every way out below must put back what it
    // changed before siblings are walked.
    const float savedAlpha = st.alpha;
    const bool savedCatches = st.catchesTaps;
    const Vec4 savedClip = st.clip;
    const int savedMask = st.mask;
    o.forEachComponent<UiGroup>([&](UiGroup& g) {
        if (g.enabled()) {
            st.alpha *= g.alpha();
            st.catchesTaps = st.catchesTaps && g.catchesTaps();
        }
    });
    // A group below cannot switch taps back on, so nothing in this subtree can be a target. Mask
    // and clip have not been touched yet, hence only two values to restore. The skipped elements
    // are not laid out in this walk either.
    if (!st.catchesTaps && st.tapTargetsOnly) {
        st.alpha = savedAlpha;
        st.catchesTaps = savedCatches;
        return;
    }
    // Must run before the children are walked, because layOut() counts on the cells being placed.
    // The size is read again afterwards, so the children see any change the grid made to it.
    if (UiGrid* grid = o.get<UiGrid>(); grid && grid->enabled() && hasLaidOutChild(o)) {
        grid->apply();
        if (rect) size = canvasRoot ? rect->size() : sizeUnder(*rect, parent, parentSize);
    }
    UiMask* mask = o.get<UiMask>();
    if (mask && (!mask->enabled() || !rect)) mask = nullptr;
    st.rect = rect;
    st.size = size;
    // The object's own graphics are visited before its mask is pushed, so a mask neither clips nor
    // hit-tests its own graphic, only what lies beneath it.
    o.forEachComponent<UiGraphic>([&](UiGraphic& g) {
        if (g.running()) visit(g, st, !mask || mask->showGraphic());
    });
    if (mask) {
        st.masks.push_back(WalkState::Mask{rect, size, st.mask});
        st.mask = static_cast<int>(st.masks.size()) - 1;
        if (!st.tapTargetsOnly) st.clip = intersect(st.clip, screenBox(*rect, st.view));
    }
    // An object without a rect hands null down even when a rect lies further up; its children then
    // see a parent size of zero and keep their positions.
    for (size_t i = 0; i < o.children().size(); ++i)
        walkObject(*o.children()[i], false, rect, size, st, visit);
    st.mask = savedMask;
    st.alpha = savedAlpha;
    st.catchesTaps = savedCatches;
    st.clip = savedClip;
}

template <class Visit>
void Ui::walk(UiCanvas& canvas, WalkState& st, Visit&& visit) {
    // Groups and masks above a nested canvas still apply to it.
    std::vector<SceneObject*> above;
    for (SceneObject* o = canvas.object().parent(); o; o = o->parent()) above.push_back(o);
    // The parents were collected inside out and are applied from the root down, so each mask links
    // to the one that encloses it.
    for (size_t i = above.size(); i-- > 0;) {
        SceneObject* o = above[i];
        for (UiGroup* g : o->getAll<UiGroup>())
            if (g->enabled()) {
                st.alpha *= g->alpha();
                st.catchesTaps = st.catchesTaps && g->catchesTaps();
            }
        UiMask* m = o->get<UiMask>();
        UiRect* r = o->get<UiRect>();
        if (m && m->enabled() && r) {
            st.masks.push_back(WalkState::Mask{r, r->size(), st.mask});
            st.mask = static_cast<int>(st.masks.size()) - 1;
            if (!st.tapTargetsOnly) st.clip = intersect(st.clip, screenBox(*r, st.view));
        }
    }
    walkObject(canvas.object(), true, nullptr, Vec2(0.0f), st, visit);
}

// The visitor does nothing; placing the rects is a side effect of the walk. Canvases without a
// view are skipped.
void Ui::resolveLayout() {
    for (UiCanvas* c : canvasesInDrawOrder()) {
        auto view = c->view();
        if (!view) continue;
        WalkState st{*view};
        walk(*c, st, [](UiGraphic&, const WalkState&, bool) {});
    }
}

// ---- hits ----

bool Ui::HitTargets::fresh() const {
    // These comparisons come first because the loops below follow raw pointers, which may be
    // followed only while the scene's structure is unchanged.
    if (!built || frame != Time::frameCount() || structure != structureClock() || edits != UiEdits::count() ||
        screen != screenSize())
        return false;
    for (size_t i = 0; i < canvases.size(); ++i) {
        const auto view = canvases[i]->view();
        if (!view || !sameView(*view, views[i])) return false;
    }
    for (const Target& t : targets)
        if (t.shape.transform->poseVersion() != t.shape.pose) return false;
    for (const Mask& m : masks)
        if (m.shape.transform->poseVersion() != m.shape.pose) return false;
    return true;
}

void Ui::HitTargets::clear() {
    canvases.clear();
    views.clear();
    targets.clear();
    masks.clear();
    built = false;
}

// Call it once the rect has been placed, since it captures the matrix and pose as they are now.
Ui::HitTargets::Shape Ui::HitTargets::shapeOf(UiRect& rect, Vec2 size) {
    const Transform& t = rect.transform();
    return Shape{t.worldToLocal(), boundsOf(size, rect.pivot()), &t, t.poseVersion()};
}

bool Ui::HitTargets::contains(const Shape& shape, const UiRay& ray) {
    // The origin takes w 1 and the direction w 0, so translation moves the point but not the
    // direction.
    const Vec3 o = Vec3(shape.toLocal * Vec4(ray.origin, 1.0f));
    const Vec3 d = Vec3(shape.toLocal * Vec4(ray.direction, 0.0f));
    // A ray parallel to the rect's plane has no single crossing, and the division below would blow
    // up.
    if (std::abs(d.z) < 1e-9f) return false;
    // The rect lies in local z = 0: origin z 10 and direction z -2 give t 5. A negative t puts the
    // plane behind the ray's start.
    const float t = -o.z / d.z;
    if (t < 0.0f) return false;
    const Vec3 hit = o + d * t;
    return shape.bounds.contains(Vec2(hit.x, hit.y));
}

const Ui::HitTargets& Ui::hitTargets() {
    if (!targets_) targets_ = std::make_unique<HitTargets>();
    HitTargets& kept = *targets_;
    if (kept.fresh()) return kept;
    kept.clear();
    for (UiCanvas* c : canvasesInDrawOrder()) {
        auto view = c->view();
        if (!view) continue;
        const int viewIndex = static_cast<int>(kept.views.size());
        kept.canvases.push_back(c);
        kept.views.push_back(*view);
        WalkState st{*view, true};
        // Each walk numbers its masks from 0 while the kept list spans all canvases: with three
        // masks kept already, this walk's mask 1 becomes 4. They are appended after the walk, so
        // the base holds throughout it.
        const int maskBase = static_cast<int>(kept.masks.size());
        walk(*c, st, [&](UiGraphic& g, const WalkState& at, bool) {
            if (!g.catchesTaps() || !at.catchesTaps) return;
            // A graphic on an object without a rect in the walk falls back to its own rect().
            UiRect& rect = at.rect ? *at.rect : g.rect();
            kept.targets.push_back(
                HitTargets::Target{&g, c, viewIndex, at.mask < 0 ? -1 : maskBase + at.mask,
                                   HitTargets::shapeOf(rect, at.rect ? at.size : rect.size())});
        });
        for (const WalkState::Mask& m : st.masks)
            kept.masks.push_back(HitTargets::Mask{m.outer < 0 ? -1 : maskBase + m.outer,
                                                  HitTargets::shapeOf(*m.rect, m.size)});
    }
    // Set last, so a walk cut short by an exception leaves a list that fresh() rejects. The
    // counters are read after the walk, so whatever the walk itself added to them is already
    // included.
    kept.built = true;
    kept.frame = Time::frameCount();
    kept.structure = structureClock();
    kept.edits = UiEdits::count();
    kept.screen = screenSize();
    return kept;
}

std::vector<UiHit> Ui::hitsAt(Vec2 p, uint32_t layerMask) {
    if (!World::exists()) return {};
    return get().hits(p, layerMask);
}

std::vector<UiHit> Ui::hits(Vec2 p, uint32_t layerMask) {
    const HitTargets& kept = hitTargets();
    std::vector<std::optional<UiRay>> rays(kept.views.size());
    std::vector<UiHit> out;
    // Targets are stored in draw order, so going backwards yields the front-most first.
    for (size_t i = kept.targets.size(); i-- > 0;) {
        const HitTargets::Target& t = kept.targets[i];
        const int layer = t.graphic->object().layer();
        // Bit n of the mask stands for layer n: layer 3 tests the value 8.
        if (!(layerMask & (1u << static_cast<unsigned>(layer)))) continue;
        auto& ray = rays[static_cast<size_t>(t.view)];
        // One ray per view, made when the first target of that view needs it and then reused.
        if (!ray) ray = kept.views[static_cast<size_t>(t.view)].ray(p);
        if (!HitTargets::contains(t.shape, *ray)) continue;
        bool inMasks = true;
        // Follows the chain outwards; a point outside any enclosing mask misses the element.
        for (int m = t.mask; m >= 0 && inMasks; m = kept.masks[static_cast<size_t>(m)].outer)
            inMasks = HitTargets::contains(kept.masks[static_cast<size_t>(m)].shape, *ray);
        if (!inMasks) continue;
        out.push_back(UiHit{Handle<SceneObject>(t.graphic->object()), Handle<UiGraphic>(t.graphic),
                            Handle<UiCanvas>(t.canvas)});
    }
    return out;
}

// ---- pointer events ----

void Ui::feedPointer(int id, PointerPhase phase, Vec2 position) {
    if (World::exists()) get().queuePointer(id, phase, position);
}

void Ui::feedScrollWheel(Vec2 position, Vec2 delta) {
    if (World::exists()) get().queueScrollWheel(position, delta);
}

void Ui::queuePointer(int id, PointerPhase phase, Vec2 position) {
    queue_.push_back(Queued{id, phase, position, Vec2(0.0f), false});
}

void Ui::queueScrollWheel(Vec2 position, Vec2 delta) {
    // The id and phase are fillers here; isWheel alone routes the event.
    queue_.push_back(Queued{0, PointerPhase::Moved, position, delta, true});
}

bool Ui::isDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
}

void Ui::processPointers() {
    if (queue_.empty()) return;
    // The queue is emptied before delivery, so events fed from inside a callback wait for the next
    // call instead of changing the list being read.
    const std::vector<Queued> events = std::move(queue_);
    queue_.clear();
    for (const Queued& e : events) {
        if (e.isWheel) {
            wheel(e.position, e.wheel);
            continue;
        }
        switch (e.phase) {
            case PointerPhase::Began:
                pointerBegan(e.id, e.position);
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                pointerMoved(e.id, e.position);
                break;
            case PointerPhase::Ended:
                pointerEnded(e.id, e.position, false);
                break;
            case PointerPhase::Cancelled:
                pointerEnded(e.id, e.position, true);
                break;
        }
    }
}

UiPointer Ui::pointerInfo(int id, const PointerState& st, Vec2 pos) const {
    // Movement is measured from the last position, so this must be called before last is updated:
    // from (10, 10) to (14, 9) gives (4, -1).
    return UiPointer{id, pos, st.pressPosition, pos - st.last};
}

void Ui::pointerBegan(int id, Vec2 pos) {
    // A press never released is cancelled first.
    if (pointers_.count(id)) pointerEnded(id, pointers_[id].last, true);
    PointerState st;
    st.pressPosition = pos;
    st.last = pos;
    auto found = hits(pos);
    SceneObject* top = found.empty() ? nullptr : found.front().object.get();
    // Press and drag targets are looked up separately and may differ: in a scrolling list, a
    // button can take the press while the list takes the drag.
    st.press = Handle<UiInteractive>(findUp(top, [](UiInteractive& c) { return c.takesPress(); }));
    st.drag = Handle<UiInteractive>(findUp(top, [](UiInteractive& c) { return c.takesDrag(); }));
    st.clickable = static_cast<bool>(st.press);
    // Stored before the callback, so the pointer is already known while it runs.
    pointers_[id] = st;
    if (UiInteractive* press = st.press.get()) {
        const UiPointer info = pointerInfo(id, st, pos);
        guarded("onPointerPress", *press, [&] { press->onPointerPress(info); });
    }
}

void Ui::pointerMoved(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    // Movement without a press, such as a hovering mouse, ends here.
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    const UiPointer info = pointerInfo(id, st, pos);
    st.last = pos;
    UiInteractive* drag = st.drag.get();
    // With no drag target the press stays clickable however far the pointer travels.
    if (!drag) return;
    // Distance counts from the press, not from the last move: at the default threshold of 10, an
    // offset of (6, 8) is exactly enough.
    if (!st.dragging && glm::distance(pos, st.pressPosition) >= dragThreshold_) {
        st.dragging = true;
        // A drag takes over: the press ends without a click.
        if (UiInteractive* press = st.press.get())
            guarded("onPointerRelease", *press, [&] { press->onPointerRelease(info); });
        st.press.reset();
        st.clickable = false;
        guarded("onDragBegin", *drag, [&] { drag->onDragBegin(info); });
    }
    // The same move delivers both onDragBegin and onDrag. The handle is tested again because the
    // callbacks above may have destroyed the target.
    if (st.dragging && st.drag) guarded("onDrag", *drag, [&] { drag->onDrag(info); });
}

void Ui::pointerEnded(int id, Vec2 pos, bool cancelled) {
    if (!pointers_.count(id)) return;
    // A release somewhere new counts as a move first, so a quick flick can still begin a drag and
    // its target sees the final position.
    if (pointers_[id].last != pos) pointerMoved(id, pos);
    // Looked up afresh, since callbacks may have run in between. The state is then copied and
    // erased before the closing callbacks, during which isDragging() already answers false.
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const PointerState st = it->second;
    pointers_.erase(it);
    const UiPointer info = pointerInfo(id, st, pos);
    if (st.dragging)
        if (UiInteractive* drag = st.drag.get()) guarded("onDragEnd", *drag, [&] { drag->onDragEnd(info); });
    // Null after a drag has begun, as pointerMoved() released the press then; a drag therefore
    // never ends in a click.
    UiInteractive* press = st.press.get();
    if (!press) return;
    guarded("onPointerRelease", *press, [&] { press->onPointerRelease(info); });
    if (cancelled || !st.clickable || !st.press) return;
    // A click needs the release to land on the interactive that took the press. Hits are taken
    // again because onPointerRelease may have changed the scene.
    auto found = hits(pos);
    SceneObject* top = found.empty() ? nullptr : found.front().object.get();
    if (findUp(top, [](UiInteractive& c) { return c.takesPress(); }) == press && st.press)
        guarded("onPointerClick", *press, [&] { press->onPointerClick(info); });
}

// Goes straight to whatever lies under the point, without touching any pointer's press or drag.
void Ui::wheel(Vec2 pos, Vec2 delta) {
    auto found = hits(pos);
    SceneObject* top = found.empty() ? nullptr : found.front().object.get();
    if (UiInteractive* target = findUp(top, [](UiInteractive& c) { return c.takesScrollWheel(); }))
        guarded("onScrollWheel", *target, [&] { target->onScrollWheel(delta); });
}

// ---- drawing ----

const UiDrawList& Ui::buildDrawList() {
    list_.clear();
    for (UiCanvas* c : canvasesInDrawOrder()) {
        auto view = c->view();
        if (!view) continue;
        const bool world = outermost(*c)->renderMode() == UiRenderMode::WorldSpace;
        WalkState walkState{*view};
        walk(*c, walkState, [&](UiGraphic& g, const WalkState& st, bool drawn) {
            // A mask set to hide its graphic still clips its children; only its own drawing is
            // dropped.
            if (!drawn) return;
            list_.setTransform(view->viewProjection * g.transform().localToWorld());
            list_.setClip(st.clip);
            // World-space canvases are tested against scene depth; the others draw over it in list
            // order.
            list_.setDepthTest(world);
            UiDrawContext ctx{list_, st.alpha, 1.0f};
            // Text alone gets the real pixel density; other graphics keep 1.
            if (detail::componentCast<UiText>(&g)) ctx.pixelsPerUnit = g.rect().pixelsPerUnit(&*view);
            g.populate(ctx);
        });
    }
    return list_;
}

void Ui::render() {
    if (Device::headless() || !SDL_GL_GetCurrentContext()) return;
    buildDrawList();
    // Created at the first render with a current GL context, so a headless world never has one.
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->draw(list_, screenSize());
}

}  // namespace engine::ui
