// One row of the costume screen: a horizontal scroll view whose drags the screen follows, a wheel
// that steps one entry a notch, and short taps on its left or right edge that step the row.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiScroll.h"

class CostumeScreen;

class CostumeScrollRect : public engine::ui::UiScroll {
  public:
    enum class CSR_Section { Left = 0, Right = 1, None = 2 };

    CSR_Section _interactedSection = CSR_Section::None;
    engine::Handle<CostumeScreen> _costumeScreen;
    bool _attemptingPress = false;
    float _timeBeforeNonPress = 0.4f;
    float _timer = 0.0f;
    // A fraction of the screen width on each side.
    float _widthThreshold = 0.4f;
    bool isTopSection = false, isMidSection = false, isBottomSection = false;

    void onEnabled() override;
    void onFrame() override;
    void onDragBegin(const engine::ui::UiPointer& p) override;
    void onDragEnd(const engine::ui::UiPointer& p) override;
    void onScrollWheel(engine::Vec2 delta) override;

    // A pending edge tap is dropped (the row moved under it).
    void OnItemChange();
    CSR_Section GetSelectedArea(engine::Vec2 screenPoint) const;

  private:
    bool _ContainsInputPosition(engine::Vec2 screenPoint);
    void MoveRow(int direction);
};
