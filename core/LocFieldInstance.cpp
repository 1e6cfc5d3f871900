/*
 * Copies the current language's text for its key into the label, which is looked up while unset
 * and skipped if absent.
 */
#include "core/LocFieldInstance.h"

#include "core/LocMaster.h"
#include "engine/scene/SceneObject.h"

void LocFieldInstance::onCreated() { UpdateText(); }

void LocFieldInstance::onEnabled() { UpdateText(); }

void LocFieldInstance::UpdateText() {
    if (!_label) _label = engine::Handle<engine::ui::UiText>(object().get<engine::ui::UiText>());
    if (engine::ui::UiText* t = _label.get()) t->setText(LocMaster::GetText(_LOC_ID));
}
