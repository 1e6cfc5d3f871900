// An on/off element: a click flips it, its checkmark graphic shows while on, valueChanged(bool) reports.
#pragma once
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine::ui {

class UiToggle : public UiSelectable {
  public:
    bool isOn() const { return on_; }
    void setOn(bool on);
    void setOnWithoutNotify(bool on);
    UiEvent<bool>& valueChanged() { return valueChanged_; }

    // Enabled while on.
    UiGraphic* checkmark() const { return checkmark_.get(); }
    void setCheckmark(UiGraphic* g);

    void onCreated() override;
    void onPointerClick(const UiPointer& p) override;

  private:
    void showCheckmark();

    bool on_ = false;
    Handle<UiGraphic> checkmark_;
    UiEvent<bool> valueChanged_;
};

}  // namespace engine::ui
