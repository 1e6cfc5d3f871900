// The root of an interface tree: drawn over the 3-D scene by sort order (screen space) or placed in the
// world and seen through a camera (world space). A screen-space root scales from its reference resolution.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/FreshOnCopy.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEdits.h"
#include "engine/ui/UiView.h"

namespace engine::ui {

class UiRect;

enum class UiRenderMode { ScreenSpace, WorldSpace };

class UiCanvas : public Component {
  public:
    UiRenderMode renderMode() const { return mode_; }
    void setRenderMode(UiRenderMode m) { UiEdits::set(mode_, m); }
    // Higher draws later, on top; ties go by creation order.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int s) { UiEdits::set(sortOrder_, s); }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { UiEdits::set(reference_, r); }
    // 0 follows the width, 1 the height; in between blends on a log scale.
    float match() const { return match_; }
    void setMatch(float m) { UiEdits::set(match_, m); }

    // Canvas units x scale = pixels: 2^lerp(log2(W/refW), log2(H/refH), match). 1 for world space.
    float scale() const;
    // A screen-space root's rect: the screen in canvas units.
    Vec2 rootSize() const;
    // True for a screen-space canvas with no canvas above it: it owns its root rect's size and placement.
    bool drivesRootRect() const;
    bool isRoot() const;

    // A world-space canvas is hit and drawn through this camera; without one it is neither.
    void setWorldView(std::function<UiView()> view) {
        worldView_ = std::move(view);
        UiEdits::note();
    }
    // The outermost canvas's view: the screen, or the world camera.
    std::optional<UiView> view() const;

    UiRect& rect();

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    // Puts the root at the screen's lower-left with the reference scale.
    void placeRoot();

  private:
    UiRenderMode mode_ = UiRenderMode::ScreenSpace;
    int sortOrder_ = 0;
    Vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    std::function<UiView()> worldView_;
    // isRoot's answer and the structure clock it was found at; a copy asks again.
    struct RootCache {
        uint64_t clock = ~uint64_t{0};
        bool root = true;
    };
    mutable FreshOnCopy<RootCache> rootCache_;
};

}  // namespace engine::ui
