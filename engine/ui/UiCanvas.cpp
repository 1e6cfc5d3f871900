/*
 * Works out a canvas's scale, its place in the tree and the view it is seen through, and registers
 * it with the interface system while it is enabled. Nested canvases take their view from the
 * outermost one, whatever their own mode says.
 */
#include "engine/ui/UiCanvas.h"

#include <cmath>

#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

float UiCanvas::scale() const {
    if (mode_ == UiRenderMode::WorldSpace) return 1.0f;
    const Vec2 screen = screenSize();
    if (reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
    // With a 1080x1920 reference, a 2160x1920 screen gives logs of 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    const float logW = std::log2(screen.x / reference_.x);
    const float logH = std::log2(screen.y / reference_.y);
    return std::exp2(math::lerp(logW, logH, match_));
}

Vec2 UiCanvas::rootSize() const {
    return screenSize() / scale();
}

bool UiCanvas::isRoot() const {
    const uint64_t now = structureClock();
    RootCache& cache = *rootCache_;
    // The answer holds until the structure clock moves, which saves walking the parents on each
    // call.
    if (cache.clock == now) return cache.root;
    bool root = true;
    for (SceneObject* o = object().parent(); o && root; o = o->parent())
        if (o->get<UiCanvas>()) root = false;
    cache.root = root;
    cache.clock = now;
    return root;
}

bool UiCanvas::drivesRootRect() const {
    return mode_ == UiRenderMode::ScreenSpace && isRoot();
}

std::optional<UiView> UiCanvas::view() const {
    const UiCanvas* root = this;
    // The walk does not stop at the first canvas found, so the last one kept is the outermost.
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (UiCanvas* c = o->get<UiCanvas>()) root = c;
    if (root->mode_ == UiRenderMode::ScreenSpace) return UiView::screen(screenSize());
    if (root->worldView_) return root->worldView_();
    return std::nullopt;
}

UiRect& UiCanvas::rect() {
    if (UiRect* r = object().get<UiRect>()) return *r;
    return object().add<UiRect>();
}

void UiCanvas::onCreated() {
    rect();
}

void UiCanvas::onEnabled() {
    Ui::of(World::current()).addCanvas(*this);
}

void UiCanvas::onDisabled() {
    if (Ui* ui = World::current().findSystem<Ui>()) ui->removeCanvas(*this);
}

void UiCanvas::placeRoot() {
    const float s = scale();
    const Vec2 screen = screenSize();
    const Vec2 pivot = rect().pivot();
    Transform& t = transform();
    // The position is that of the pivot: a centred pivot on a 1080x1920 screen sits at (540, 960).
    const Vec3 at(pivot.x * screen.x, pivot.y * screen.y, 0.0f);
    // Each value is written only when it differs, so an unchanged canvas causes no transform
    // writes.
    if (t.position() != at) t.setPosition(at);
    if (t.rotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) t.setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (t.localScale() != Vec3(s)) t.setLocalScale(Vec3(s));
}

}  // namespace engine::ui
