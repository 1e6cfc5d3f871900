// Shared by buttons, toggles and dropdowns: the interactable flag, pressed state and the feedback it
// gives its target graphic (a colour tint, or a sprite swap while pressed).
#pragma once
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiInteractive.h"

namespace engine::ui {

class UiGraphic;

struct UiTintColors {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class UiSelectable : public UiInteractive {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Own flag, running, and every group above allows it.
    bool isInteractable() const;
    bool pressed() const { return pressedBy_ >= 0; }

    // Defaults to the first graphic on the same object.
    UiGraphic* targetGraphic() const;
    void setTargetGraphic(UiGraphic* g);
    const UiTintColors& tints() const { return tints_; }
    void setTints(const UiTintColors& t) { tints_ = t; }
    // Shown by an image target while pressed; empty keeps the image's own sprite.
    Sprite pressedSprite() const { return pressedSprite_; }
    void setPressedSprite(Sprite s) { pressedSprite_ = s; }

    Color feedbackTint() const;
    Sprite feedbackSprite() const;

    bool takesPress() const override { return true; }
    void onPointerPress(const UiPointer& p) override;
    void onPointerRelease(const UiPointer& p) override;
    void onCreated() override;
    void onDisabled() override;

  protected:
    UiSelectable() = default;
    UiSelectable(const UiSelectable&) = default;

  private:
    bool interactable_ = true;
    int pressedBy_ = -1;
    UiTintColors tints_;
    Sprite pressedSprite_;
    Handle<UiGraphic> target_;
};

}  // namespace engine::ui
