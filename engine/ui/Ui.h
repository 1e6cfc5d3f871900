// The interface system of a world: keeps the canvases, resolves layout, answers hits, routes pointer
// events to elements in the pointer phase and draws every canvas in one batched pass after the scene.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiView.h"

namespace engine::ui {

class UiCanvas;
class UiGraphic;
class UiInteractive;
class UiRect;
class UiRenderer;

struct UiHit {
    Handle<SceneObject> object;
    Handle<UiGraphic> element;
    Handle<UiCanvas> canvas;
};

class Ui : public WorldSystem {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit Ui(World& world);
    ~Ui() override;
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    static Ui& of(World& world) { return world.system<Ui>(); }
    // The current world's.
    static Ui& get();

    // Every live, active element that catches taps under the point, inside its masks, on an enabled
    // canvas whose groups catch taps; front-most first. Empty without a world.
    static std::vector<UiHit> hitsAt(Vec2 screenPoint, uint32_t layerMask = kAllLayers);
    std::vector<UiHit> hits(Vec2 screenPoint, uint32_t layerMask = kAllLayers);

    // Pointer input (the input module feeds it; tests call it directly). Queued, and delivered to
    // elements in the next pointer phase, in feeding order. Raw input is never consumed.
    static void feedPointer(int id, PointerPhase phase, Vec2 position);
    static void feedScrollWheel(Vec2 position, Vec2 delta);
    void queuePointer(int id, PointerPhase phase, Vec2 position);
    void queueScrollWheel(Vec2 position, Vec2 delta);
    void processPointers();
    // Pixels a pointer must move from its press before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float px) { dragThreshold_ = px; }
    // Whether this pointer is dragging an element now.
    bool isDragging(int pointerId) const;

    // Canvases that draw, in draw order: world space, then screen space; each by sort order, then age.
    std::vector<UiCanvas*> canvasesInDrawOrder();
    void addCanvas(UiCanvas& canvas);
    void removeCanvas(UiCanvas& canvas);

    // Places every element's transform from its rect.
    void resolveLayout();
    // This frame's geometry; the render pass draws it when a GL context exists.
    const UiDrawList& buildDrawList();
    const UiDrawList& drawList() const { return list_; }

  private:
    struct PointerState {
        Vec2 pressPosition{0.0f};
        Vec2 last{0.0f};
        Handle<UiInteractive> press;
        Handle<UiInteractive> drag;
        bool dragging = false;
        bool clickable = false;
    };
    struct Queued {
        int id;
        PointerPhase phase;
        Vec2 position;
        Vec2 wheel;
        bool isWheel;
    };
    struct WalkState;
    struct HitTargets;
    template <class Visit>
    void walk(UiCanvas& canvas, WalkState& st, Visit&& visit);
    template <class Visit>
    void walkObject(SceneObject& o, bool canvasRoot, const UiRect* parent, Vec2 parentSize, WalkState& st,
                    Visit& visit);
    // Every tap target in draw order with what its hit test needs, walked once and kept while nothing
    // it depends on has changed this frame.
    const HitTargets& hitTargets();

    void pointerBegan(int id, Vec2 pos);
    void pointerMoved(int id, Vec2 pos);
    void pointerEnded(int id, Vec2 pos, bool cancelled);
    void wheel(Vec2 pos, Vec2 delta);
    UiPointer pointerInfo(int id, const PointerState& st, Vec2 pos) const;
    void render();

    World& world_;
    int pointerHook_ = 0;
    int renderHook_ = 0;
    float dragThreshold_ = 10.0f;
    std::vector<Handle<UiCanvas>> canvases_;
    std::vector<Queued> queue_;
    std::map<int, PointerState> pointers_;
    UiDrawList list_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<HitTargets> targets_;
};

}  // namespace engine::ui
