/*
 * ENABLED sets the panel's visibility once, at creation, but AddLog checks it again for every
 * line.
 */
#include "core/DeepLinkLogger.h"

#include "engine/core/Log.h"

void DeepLinkLogger::onCreated() {
    if (engine::SceneObject* root = loggerRoot.get()) root->setActive(ENABLED);
}

void DeepLinkLogger::AddLog(const std::string& line) {
    if (!ENABLED) return;
    engine::Log::info(line);
    if (engine::ui::UiText* text = loggingTextField.get()) text->setText(text->text() + "\n" + line);
}
