/*
 * Applies a font to the label, looking the label up when unset and ignoring a null font.
 */
#include "core/LOCTextAsset.h"

#include "engine/scene/SceneObject.h"

void LOCTextAsset::UpdateFont(const std::shared_ptr<const engine::ui::FontAsset>& newFont) {
    if (!newFont) return;
    if (!_textAsset) _textAsset = engine::Handle<engine::ui::UiText>(object().get<engine::ui::UiText>());
    if (engine::ui::UiText* t = _textAsset.get()) t->setFont(newFont);
}
