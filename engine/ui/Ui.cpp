#include "engine/ui/Ui.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiInteractive.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"

namespace engine::ui {
namespace {

template <class Pred>
UiInteractive* findUp(SceneObject* o, Pred&& pred) {
    for (; o; o = o->parent())
        for (UiInteractive* c : o->getAll<UiInteractive>())
            if (c->running() && pred(*c)) return c;
    return nullptr;
}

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

Vec4 intersect(const Vec4& a, const Vec4& b) {
    return Vec4(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
}

UiCanvas* outermost(UiCanvas& c) {
    UiCanvas* root = &c;
    for (SceneObject* o = c.object().parent(); o; o = o->parent())
        if (UiCanvas* above = o->get<UiCanvas>()) root = above;
    return root;
}

}  // namespace

// What the groups and masks above an element make of it.
struct Ui::WalkState {
    float alpha = 1.0f;
    bool catchesTaps = true;
    Vec4 clip{-UiDrawList::kNoClip, -UiDrawList::kNoClip, UiDrawList::kNoClip, UiDrawList::kNoClip};
    std::vector<UiRect*> masks;
};

Ui::Ui(World& world) : world_(world) {
    pointerHook_ = world_.addHook(FramePhase::Pointer, [this] { processPointers(); });
    renderHook_ = world_.addHook(FramePhase::Render, [this] { render(); });
}

Ui::~Ui() {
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
    Handle<UiCanvas> h(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void Ui::removeCanvas(UiCanvas& canvas) {
    const int32_t id = canvas.id();
    std::erase_if(canvases_, [id](const Handle<UiCanvas>& h) { return h.id() == id || !h; });
}

std::vector<UiCanvas*> Ui::canvasesInDrawOrder() {
    std::erase_if(canvases_, [](const Handle<UiCanvas>& h) { return !h; });
    std::vector<UiCanvas*> out;
    for (const auto& h : canvases_)
        if (UiCanvas* c = h.get(); c->running()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](UiCanvas* a, UiCanvas* b) {
        const bool aw = outermost(*a)->renderMode() == UiRenderMode::WorldSpace;
        const bool bw = outermost(*b)->renderMode() == UiRenderMode::WorldSpace;
        if (aw != bw) return aw;
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->id() < b->id();
    });
    return out;
}

template <class Visit>
void Ui::walkObject(SceneObject& o, bool canvasRoot, WalkState& st, const UiView& view, Visit& visit) {
    if (!o.alive() || !o.activeInScene()) return;
    if (!canvasRoot)
        if (UiCanvas* nested = o.get<UiCanvas>(); nested && nested->running()) return;
    UiRect* rect = o.get<UiRect>();
    if (rect) rect->applyLocalLayout();
    const WalkState saved{st.alpha, st.catchesTaps, st.clip, {}};
    o.forEachComponent<UiGroup>([&](UiGroup& g) {
        if (g.enabled()) {
            st.alpha *= g.alpha();
            st.catchesTaps = st.catchesTaps && g.catchesTaps();
        }
    });
    UiMask* mask = o.get<UiMask>();
    if (mask && (!mask->enabled() || !rect)) mask = nullptr;
    o.forEachComponent<UiGraphic>([&](UiGraphic& g) {
        if (g.running()) visit(g, st, !mask || mask->showGraphic());
    });
    if (mask) {
        st.masks.push_back(rect);
        st.clip = intersect(st.clip, screenBox(*rect, view));
    }
    for (size_t i = 0; i < o.children().size(); ++i) walkObject(*o.children()[i], false, st, view, visit);
    if (mask) st.masks.pop_back();
    st.alpha = saved.alpha;
    st.catchesTaps = saved.catchesTaps;
    st.clip = saved.clip;
}

template <class Visit>
void Ui::walk(UiCanvas& canvas, const UiView& view, Visit&& visit) {
    WalkState st;
    // Groups and masks above a nested canvas still apply to it.
    std::vector<SceneObject*> above;
    for (SceneObject* o = canvas.object().parent(); o; o = o->parent()) above.push_back(o);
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
            st.masks.push_back(r);
            st.clip = intersect(st.clip, screenBox(*r, view));
        }
    }
    walkObject(canvas.object(), true, st, view, visit);
}

void Ui::resolveLayout() {
    for (UiCanvas* c : canvasesInDrawOrder()) {
        auto view = c->view();
        if (!view) continue;
        walk(*c, *view, [](UiGraphic&, const WalkState&, bool) {});
    }
}

// ---- hits ----

struct Ui::HitEntry {
    UiGraphic* graphic;
    UiCanvas* canvas;
    std::vector<UiRect*> masks;
    UiView view;
};

std::vector<UiHit> Ui::hitsAt(Vec2 p, uint32_t layerMask) {
    if (!World::exists()) return {};
    return get().hits(p, layerMask);
}

std::vector<UiHit> Ui::hits(Vec2 p, uint32_t layerMask) {
    std::vector<HitEntry> entries;
    for (UiCanvas* c : canvasesInDrawOrder()) {
        auto view = c->view();
        if (!view) continue;
        walk(*c, *view, [&](UiGraphic& g, const WalkState& st, bool) {
            if (g.catchesTaps() && st.catchesTaps) entries.push_back(HitEntry{&g, c, st.masks, *view});
        });
    }
    std::vector<UiHit> out;
    for (size_t i = entries.size(); i-- > 0;) {
        HitEntry& e = entries[i];
        const int layer = e.graphic->object().layer();
        if (!(layerMask & (1u << static_cast<unsigned>(layer)))) continue;
        if (!e.graphic->rect().containsScreenPoint(p, &e.view)) continue;
        const bool inMasks = std::all_of(e.masks.begin(), e.masks.end(),
                                         [&](UiRect* m) { return m->containsScreenPoint(p, &e.view); });
        if (!inMasks) continue;
        out.push_back(UiHit{Handle<SceneObject>(e.graphic->object()), Handle<UiGraphic>(e.graphic),
                            Handle<UiCanvas>(e.canvas)});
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
    queue_.push_back(Queued{0, PointerPhase::Moved, position, delta, true});
}

bool Ui::isDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
}

void Ui::processPointers() {
    if (queue_.empty()) return;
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
    st.press = Handle<UiInteractive>(findUp(top, [](UiInteractive& c) { return c.takesPress(); }));
    st.drag = Handle<UiInteractive>(findUp(top, [](UiInteractive& c) { return c.takesDrag(); }));
    st.clickable = static_cast<bool>(st.press);
    pointers_[id] = st;
    if (UiInteractive* press = st.press.get()) {
        const UiPointer info = pointerInfo(id, st, pos);
        guarded("onPointerPress", *press, [&] { press->onPointerPress(info); });
    }
}

void Ui::pointerMoved(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    const UiPointer info = pointerInfo(id, st, pos);
    st.last = pos;
    UiInteractive* drag = st.drag.get();
    if (!drag) return;
    if (!st.dragging && glm::distance(pos, st.pressPosition) >= dragThreshold_) {
        st.dragging = true;
        // A drag takes over: the press ends without a click.
        if (UiInteractive* press = st.press.get())
            guarded("onPointerRelease", *press, [&] { press->onPointerRelease(info); });
        st.press.reset();
        st.clickable = false;
        guarded("onDragBegin", *drag, [&] { drag->onDragBegin(info); });
    }
    if (st.dragging && st.drag) guarded("onDrag", *drag, [&] { drag->onDrag(info); });
}

void Ui::pointerEnded(int id, Vec2 pos, bool cancelled) {
    if (!pointers_.count(id)) return;
    if (pointers_[id].last != pos) pointerMoved(id, pos);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const PointerState st = it->second;
    pointers_.erase(it);
    const UiPointer info = pointerInfo(id, st, pos);
    if (st.dragging)
        if (UiInteractive* drag = st.drag.get()) guarded("onDragEnd", *drag, [&] { drag->onDragEnd(info); });
    UiInteractive* press = st.press.get();
    if (!press) return;
    guarded("onPointerRelease", *press, [&] { press->onPointerRelease(info); });
    if (cancelled || !st.clickable || !st.press) return;
    auto found = hits(pos);
    SceneObject* top = found.empty() ? nullptr : found.front().object.get();
    if (findUp(top, [](UiInteractive& c) { return c.takesPress(); }) == press && st.press)
        guarded("onPointerClick", *press, [&] { press->onPointerClick(info); });
}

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
        walk(*c, *view, [&](UiGraphic& g, const WalkState& st, bool drawn) {
            if (!drawn) return;
            list_.setTransform(view->viewProjection * g.transform().localToWorld());
            list_.setClip(st.clip);
            list_.setDepthTest(world);
            UiDrawContext ctx{list_, st.alpha, 1.0f};
            if (detail::componentCast<UiText>(&g)) ctx.pixelsPerUnit = g.rect().pixelsPerUnit(&*view);
            g.populate(ctx);
        });
    }
    return list_;
}

void Ui::render() {
    if (Device::headless() || !SDL_GL_GetCurrentContext()) return;
    buildDrawList();
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->draw(list_, screenSize());
}

}  // namespace engine::ui
