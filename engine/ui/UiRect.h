// An interface element's rectangle: anchors in the parent rect, offsets from them, a pivot; it places
// the object's transform (rotation and scale stay the transform's own) and answers screen-point questions.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/FreshOnCopy.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEdits.h"
#include "engine/ui/UiView.h"

namespace engine::ui {

class UiCanvas;
class UiGrid;

struct UiBounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect : public Component {
  public:
    // Fractions of the parent rect.
    Vec2 anchorLo() const { return anchorLo_; }
    Vec2 anchorHi() const { return anchorHi_; }
    void setAnchorLo(Vec2 a) { UiEdits::set(anchorLo_, a); }
    void setAnchorHi(Vec2 a) { UiEdits::set(anchorHi_, a); }
    void setAnchors(Vec2 lo, Vec2 hi);
    // Canvas units from the anchor corners.
    Vec2 offsetLo() const { return offsetLo_; }
    Vec2 offsetHi() const { return offsetHi_; }
    void setOffsetLo(Vec2 o) { UiEdits::set(offsetLo_, o); }
    void setOffsetHi(Vec2 o) { UiEdits::set(offsetHi_, o); }
    void setOffsets(Vec2 lo, Vec2 hi);
    // Fraction of the own rect the transform's position stands on.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { UiEdits::set(pivot_, p); }

    Vec2 sizeDelta() const { return offsetHi_ - offsetLo_; }
    // Keeps anchoredPos.
    void setSizeDelta(Vec2 s);
    Vec2 anchoredPos() const { return offsetLo_ + sizeDelta() * pivot_; }
    // Moves both offsets.
    void setAnchoredPos(Vec2 p);
    // parentSize * (anchorHi - anchorLo) + sizeDelta; a screen-space canvas root is the screen.
    Vec2 size();
    // Changes sizeDelta so the rect has this size under the current parent.
    void setSize(Vec2 s);
    // Anchors at the parent's corners, offsets zero: the rect fills its parent.
    void fillParent();
    // Anchors at one point of the parent, a fixed size and position from it.
    void place(Vec2 anchor, Vec2 anchoredPos, Vec2 size, Vec2 pivot = Vec2(0.5f));

    // The transform's local rotation and scale.
    Quat rotation() const;
    void setRotation(const Quat& q);
    void setRotationZ(float degrees);
    Vec3 scale() const;
    void setScale(const Vec3& s);
    void setScale(float s) { setScale(Vec3(s)); }

    // In the object's own space: the pivot at the origin.
    UiBounds localBounds();
    // Lower-left, upper-left, upper-right, lower-right, in world space (pixels on a screen-space canvas).
    std::array<Vec3, 4> worldCorners();
    // view defaults to the canvas's own (the screen, or a world-space canvas's camera).
    bool containsScreenPoint(Vec2 screenPoint, const UiView* view = nullptr);
    std::optional<Vec2> screenToLocal(Vec2 screenPoint, const UiView* view = nullptr);
    // Screen pixels per canvas unit along the element's local y, through the view.
    float pixelsPerUnit(const UiView* view = nullptr);

    // The direct parent's rect; nullptr when the parent has none (its size then counts as zero).
    UiRect* parentRect() const;
    // The nearest canvas at or above this object, and the outermost one.
    UiCanvas* canvas() const;
    UiCanvas* rootCanvas() const;
    std::optional<UiView> view() const;

    // Places the transforms from the outermost rect down to this one.
    void applyLayout();
    // Places only this object's transform, trusting the parent's to be current.
    void applyLocalLayout();

  private:
    // The components layout reads around this rect, looked up again only once the scene's structure
    // has moved: layout runs many times a frame and each lookup is a walk over an object's components.
    struct Links {
        uint64_t clock = ~uint64_t{0};
        UiRect* parent = nullptr;
        UiGrid* parentGrid = nullptr;
        UiCanvas* canvas = nullptr;
    };
    const Links& links() const;
    void applyParentGrid();

    Vec2 anchorLo_{0.5f};
    Vec2 anchorHi_{0.5f};
    Vec2 offsetLo_{-50.0f};
    Vec2 offsetHi_{50.0f};
    Vec2 pivot_{0.5f};
    mutable FreshOnCopy<Links> links_;
};

}  // namespace engine::ui
