// Lays its active children out in a grid of equal cells, in child order, rows from the top.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEdits.h"

namespace engine::ui {

class UiGrid : public Component {
  public:
    Vec2 cellSize() const { return cell_; }
    void setCellSize(Vec2 s) { UiEdits::set(cell_, s); }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { UiEdits::set(spacing_, s); }
    // Cells per row; 0 or less fits as many as the rect's width allows.
    int columns() const { return columns_; }
    void setColumns(int c) { UiEdits::set(columns_, c); }
    // left, bottom, right, top
    Vec4 padding() const { return padding_; }
    void setPadding(const Vec4& p) { UiEdits::set(padding_, p); }
    // Where the block of cells sits when it is narrower than the rect: 0 left, 0.5 centred, 1 right.
    float alignX() const { return alignX_; }
    void setAlignX(float a) { UiEdits::set(alignX_, a); }
    // Resizes the own rect's height to the rows (scroll contents).
    bool fitHeight() const { return fitHeight_; }
    void setFitHeight(bool on) { UiEdits::set(fitHeight_, on); }

    int columnsUsed();
    Vec2 preferredSize();
    // Sets every active child's anchors and offsets.
    void apply();

  private:
    int cellCount() const;

    Vec2 cell_{100.0f, 100.0f};
    Vec2 spacing_{0.0f, 0.0f};
    int columns_ = 0;
    Vec4 padding_{0.0f};
    float alignX_ = 0.0f;
    bool fitHeight_ = false;
    bool applying_ = false;
};

}  // namespace engine::ui
