// The interface colours by role, so screens never hard-code a theme colour. One per scene, set in the editor.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class ColourPalette : public engine::Component {
  public:
    enum class Palette {
        P_CORE_BUTTON_UI = 0,
        P_CORE_BACKGROUND_UI = 1,
        P_CORE_SECONDARY_UI = 2,
        P_UNAVAILABLE_BUTTON_UI = 4,
        P_DO_BANNER_UI = 5,
        P_GET_BANNER_UI = 6,
        P_AD_BANNER_UI = 7,
    };

    // The colour of role p on the scene's palette; opaque white for a value that is not a role, or
    // when the scene has no palette.
    static engine::Color GetColour(Palette p);

    // Panel and screen backgrounds, fades.
    engine::Color DEFAULT_CORE_BACKGROUND_UI_COLOUR{1, 1, 1, 1};
    // Buttons.
    engine::Color DEFAULT_CORE_BUTTON_UI_COLOUR{1, 1, 1, 1};
    // Logos, secondary elements.
    engine::Color DEFAULT_CORE_SECONDARY_UI_COLOUR{1, 1, 1, 1};
    // Buttons that cannot be used now.
    engine::Color UNAVAILABLE_BUTTON_UI_COLOUR{1, 1, 1, 1};
    // The action colours of the menu banners and of ad buttons.
    engine::Color ACTION_DO_BANNER_UI_COLOUR{1, 1, 1, 1};
    engine::Color ACTION_GET_BANNER_UI_COLOUR{1, 1, 1, 1};
    engine::Color ACTION_AD_BANNER_UI_COLOUR{1, 1, 1, 1};

    engine::Color Colour(Palette p) const;
};
