/*
 * Recolours its label on every enable, so a changed palette shows only then.
 */
#include "core/ColourTextUsingPalette.h"

#include "engine/scene/SceneObject.h"

void ColourTextUsingPalette::onEnabled() {
    if (!_text) _text = engine::Handle<engine::ui::UiText>(object().get<engine::ui::UiText>());
    if (_text) _text->setColor(ColourPalette::GetColour(colour));
}
