// Marks a label whose font follows the language (the font manager sets it).
#pragma once
#include <memory>

#include "core/FontManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class LOCTextAsset : public engine::Component {
  public:
    bool updateFontBasedOnLanguage = true;
    FontManager::TextAssetType textType = FontManager::TextAssetType::TEXT_2D_DEFAULT;
    // Found on its own object when not set.
    engine::Handle<engine::ui::UiText> _textAsset;

    void UpdateFont(const std::shared_ptr<const engine::ui::FontAsset>& newFont);
};
