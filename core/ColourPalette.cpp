/*
 * Turns a palette role into a colour. The static GetColour finds the scene's palette and passes
 * the role to Colour, which picks the matching field; both fall back to kWhite.
 */
#include "core/ColourPalette.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Singleton.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

bool& warnedMissing() {
    static bool warned = false;
    return warned;
}
// A static reset clears the flag, so a missing palette is reported again afterwards.
ENGINE_STATIC_RESET([] { warnedMissing() = false; });

}  // namespace

engine::Color ColourPalette::GetColour(Palette p) {
    // Found on first use and kept until the scene ends.
    const ColourPalette* palette = engine::Singleton<ColourPalette>::get();
    if (!palette) {
        // The flag keeps this to one warning however many callers ask.
        if (!warnedMissing())
            engine::Log::warning("[ColourPalette] No palette in the scene; colours are white.");
        warnedMissing() = true;
        return kWhite;
    }
    return palette->Colour(p);
}

engine::Color ColourPalette::Colour(Palette p) const {
    switch (p) {
        case Palette::P_CORE_BUTTON_UI:
            return DEFAULT_CORE_BUTTON_UI_COLOUR;
        case Palette::P_CORE_BACKGROUND_UI:
            return DEFAULT_CORE_BACKGROUND_UI_COLOUR;
        case Palette::P_CORE_SECONDARY_UI:
            return DEFAULT_CORE_SECONDARY_UI_COLOUR;
        case Palette::P_UNAVAILABLE_BUTTON_UI:
            return UNAVAILABLE_BUTTON_UI_COLOUR;
        case Palette::P_DO_BANNER_UI:
            return ACTION_DO_BANNER_UI_COLOUR;
        case Palette::P_GET_BANNER_UI:
            return ACTION_GET_BANNER_UI_COLOUR;
        case Palette::P_AD_BANNER_UI:
            return ACTION_AD_BANNER_UI_COLOUR;
    }
    // Reached by numbers that are no role, such as 3, which the enum leaves out.
    return kWhite;
}
