/*
 * Keeps the on state and the checkmark graphic in step: a change of state or of graphic ends in
 * showCheckmark. Only setOn raises valueChanged_, and only on a real change, after the checkmark
 * has been updated.
 */
#include "engine/ui/UiToggle.h"

#include "engine/ui/UiGraphic.h"

namespace engine::ui {

void UiToggle::setOn(bool on) {
    if (on == on_) return;
    setOnWithoutNotify(on);
    valueChanged_.raise(on_);
}

void UiToggle::setOnWithoutNotify(bool on) {
    on_ = on;
    showCheckmark();
}

void UiToggle::setCheckmark(UiGraphic* g) {
    checkmark_ = Handle<UiGraphic>(g);
    showCheckmark();
}

void UiToggle::showCheckmark() {
    if (UiGraphic* g = checkmark_.get()) g->setEnabled(on_);
}

void UiToggle::onCreated() {
    UiSelectable::onCreated();
    showCheckmark();
}

void UiToggle::onPointerClick(const UiPointer&) {
    if (isInteractable()) setOn(!on_);
}

}  // namespace engine::ui
