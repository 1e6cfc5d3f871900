// Base of interface elements that take pointer input (buttons, toggles, dropdowns, scroll views).
// The interface finds the nearest one above the front-most hit and calls these in the pointer phase.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiInteractive : public Component {
  public:
    // Takes presses (and so releases and clicks).
    virtual bool takesPress() const { return false; }
    // Takes drags once the pointer moved past the drag threshold.
    virtual bool takesDrag() const { return false; }
    virtual bool takesScrollWheel() const { return false; }

    virtual void onPointerPress(const UiPointer&) {}
    // The press ended: released, cancelled, or turned into a drag of an element above.
    virtual void onPointerRelease(const UiPointer&) {}
    // Released over this element, which took the press.
    virtual void onPointerClick(const UiPointer&) {}
    virtual void onDragBegin(const UiPointer&) {}
    virtual void onDrag(const UiPointer&) {}
    virtual void onDragEnd(const UiPointer&) {}
    virtual void onScrollWheel(Vec2) {}

    // Running, and no group at or above the object turns interaction off.
    bool groupsAllowInteraction() const;

  protected:
    UiInteractive() = default;
    UiInteractive(const UiInteractive&) = default;
};

}  // namespace engine::ui
