/*
 * Tracks which pointer holds the control and derives tint and sprite from that and the
 * interactable state whenever they are asked for, so no feedback state has to be kept in step.
 */
#include "engine/ui/UiSelectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

bool UiSelectable::isInteractable() const {
    return interactable_ && groupsAllowInteraction();
}

UiGraphic* UiSelectable::targetGraphic() const {
    if (UiGraphic* g = target_.get()) return g;
    return object().get<UiGraphic>();
}

void UiSelectable::setTargetGraphic(UiGraphic* g) {
    // The old graphic is released only if this object is still its source, so another control's
    // link survives.
    if (UiGraphic* old = targetGraphic(); old && old->feedbackSource() == this)
        old->setFeedbackSource(nullptr);
    target_ = Handle<UiGraphic>(g);
    if (g) g->setFeedbackSource(this);
}

void UiSelectable::onCreated() {
    if (UiGraphic* g = targetGraphic()) g->setFeedbackSource(this);
}

Color UiSelectable::feedbackTint() const {
    if (!isInteractable()) return tints_.disabled;
    return pressed() ? tints_.pressed : tints_.normal;
}

Sprite UiSelectable::feedbackSprite() const {
    return pressed() && isInteractable() ? pressedSprite_ : Sprite();
}

void UiSelectable::onPointerPress(const UiPointer& p) {
    if (isInteractable()) pressedBy_ = p.id;
}

void UiSelectable::onPointerRelease(const UiPointer& p) {
    // Only the pointer that pressed can release; a second finger lifting changes nothing.
    if (pressedBy_ == p.id) pressedBy_ = -1;
}

void UiSelectable::onDisabled() {
    pressedBy_ = -1;
}

}  // namespace engine::ui
