// Paints its image with a palette role's colour and swaps to a pressed sprite while its button is held.
#pragma once
#include "core/ColourPalette.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class ColourImageUsingPalette : public engine::Component {
  public:
    engine::Handle<engine::ui::UiImage> _img;
    ColourPalette::Palette colour = ColourPalette::Palette::P_CORE_BUTTON_UI;
    engine::ui::Sprite _defaultSprite;
    engine::ui::Sprite _depressedSprite;

    void onEnabled() override;
    // For the button's press and release events.
    void Depress();
    void Release();
};
