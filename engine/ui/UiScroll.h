// A scroll view: drags move a content rect inside the own rect (the viewport) along one or both axes,
// with elastic overscroll that springs back, inertia after release, and a wheel. Runs on real time.
#pragma once
#include "engine/math/Math.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiInteractive.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class UiScroll : public UiInteractive {
  public:
    UiRect* content() const { return content_.get(); }
    void setContent(UiRect* r) { content_ = Handle<UiRect>(r); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    bool elastic() const { return elastic_; }
    void setElastic(bool on) { elastic_ = on; }
    // Seconds the spring takes to settle most of the way back.
    float elasticity() const { return elasticity_; }
    void setElasticity(float s) { elasticity_ = s; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Fraction of the speed left after one second of coasting.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // Canvas units per wheel step.
    float wheelStep() const { return wheelStep_; }
    void setWheelStep(float s) { wheelStep_ = s; }

    // 0..1 over the scrollable range per axis (x from the left, y from the bottom); beyond it while
    // overscrolled. A content no larger than the view reads 0 or 1 by the side it sits on.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    void setHorizontalPosition(float x);
    void setVerticalPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }

    UiEvent<>& dragBegin() { return dragBegin_; }
    UiEvent<>& dragEnd() { return dragEnd_; }
    UiEvent<Vec2>& valueChanged() { return valueChanged_; }

    bool takesDrag() const override { return true; }
    bool takesScrollWheel() const override { return true; }
    void onDragBegin(const UiPointer& p) override;
    void onDrag(const UiPointer& p) override;
    void onDragEnd(const UiPointer& p) override;
    void onScrollWheel(Vec2 delta) override;
    void onDisabled() override;
    void onLateFrame() override;

  private:
    UiBounds viewBounds();
    UiBounds contentBounds();
    // How far the content must move (viewport units) to sit inside the view after moving by delta.
    Vec2 overflow(Vec2 delta);
    Vec2 contentPos() const;
    // Moves the content to this anchoredPos-like position, given in viewport units from its start.
    void moveContentBy(Vec2 viewportDelta);
    Vec2 axes() const { return Vec2(horizontal_ ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f); }
    void notifyIfMoved();

    Handle<UiRect> content_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool elastic_ = true;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float wheelStep_ = 40.0f;

    bool dragging_ = false;
    Vec2 pointerStart_{0.0f};
    Vec2 contentStart_{0.0f};  // viewport units
    Vec2 velocity_{0.0f};
    Vec2 lastPos_{0.0f};
    bool hasLastPos_ = false;
    Vec2 reported_{0.0f};
    bool hasReported_ = false;
    UiEvent<> dragBegin_, dragEnd_;
    UiEvent<Vec2> valueChanged_;
};

}  // namespace engine::ui
