// Paints its rich-text label with a palette role's colour.
#pragma once
#include "core/ColourPalette.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiText.h"

class ColourTextUsingPalette : public engine::Component {
  public:
    engine::Handle<engine::ui::UiText> _text;
    ColourPalette::Palette colour = ColourPalette::Palette::P_CORE_BUTTON_UI;

    void onEnabled() override;
};
