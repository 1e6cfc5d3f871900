/*
 * Gives a graphic its rect and its final colour, tinted by the selectable linked through
 * feedback_. That link is made by setFeedbackSource, or in onCreated by searching the object's own
 * selectables.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"

namespace engine::ui {

UiRect& UiGraphic::rect() {
    if (UiRect* r = object().get<UiRect>()) return *r;
    return object().add<UiRect>();
}

void UiGraphic::onCreated() {
    // Called for its side effect: the rect is added now if the object has none.
    rect();
    // A selectable added before its graphic could not find it then.
    if (!feedback_)
        for (UiSelectable* s : object().getAll<UiSelectable>())
            if (s->targetGraphic() == this) feedback_ = Handle<UiSelectable>(s);
}

Color UiGraphic::drawColor(float alpha, const Color& base) const {
    Color c{base.r * materialTint_.r, base.g * materialTint_.g, base.b * materialTint_.b,
            base.a * materialTint_.a * alpha};
    // With no linked selectable the colour stays untinted.
    if (const UiSelectable* s = feedback_.get()) {
        const Color f = s->feedbackTint();
        c = Color{c.r * f.r, c.g * f.g, c.b * f.b, c.a * f.a};
    }
    return c;
}

void UiGraphic::setFeedbackSource(UiSelectable* s) {
    feedback_ = Handle<UiSelectable>(s);
}
UiSelectable* UiGraphic::feedbackSource() const {
    return feedback_.get();
}

}  // namespace engine::ui
