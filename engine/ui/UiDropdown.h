// A choice among text options: the caption shows the chosen one; a click opens a list above everything
// else (and a screen-wide catcher that closes it); choosing reports valueChanged(int).
#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine::ui {

class UiText;

class UiDropdown : public UiSelectable {
  public:
    // Above every ordinary canvas, so the open list is on top.
    static constexpr int kListSortOffset = 30000;

    const std::vector<std::string>& options() const { return options_; }
    void clearOptions();
    void addOption(std::string option);
    void addOptions(const std::vector<std::string>& options);

    // -1 with no options; otherwise clamped into them.
    int value() const { return value_; }
    void setValue(int v);
    void setValueWithoutNotify(int v);
    UiEvent<int>& valueChanged() { return valueChanged_; }

    UiText* caption() const { return caption_.get(); }
    void setCaption(UiText* t);
    // Height of one list row; 0 uses the dropdown's own height.
    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float h) { itemHeight_ = h; }

    bool expanded() const { return static_cast<bool>(list_); }
    void show();
    void hide();
    // The open list's rows, in option order (empty while closed).
    std::vector<SceneObject*> items() const;

    void onPointerClick(const UiPointer& p) override;
    void onDisabled() override;

  private:
    int clamped(int v) const;
    void refreshCaption();
    SceneObject* buildRow(SceneObject& list, int index, float rowHeight, float pad);

    std::vector<std::string> options_;
    int value_ = -1;
    float itemHeight_ = 0.0f;
    Handle<UiText> caption_;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
    UiEvent<int> valueChanged_;
};

}  // namespace engine::ui
