/*
 * Starts the background's endless colour swing whenever the button is enabled.
 */
#include "wardrobe/OpportunityButton_TryCostume.h"

#include "core/ColourPalette.h"
#include "core/qvlib/QvTween.h"

void OpportunityButton_TryCostume::onEnabled() {
    engine::ui::UiImage* bg = background.get();
    if (!bg) return;
    // An earlier swing may still be looping after a re-enable, so it is stopped and the colour
    // reset before a new one starts.
    QvLib::QvTween::StopTweens(bg->object());
    bg->setColor(ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BUTTON_UI));
    QvLib::QvTween::TweenColor(*bg, QvLib::QvTween::EaseType::Linear, kSwingSeconds,
                               ColourPalette::GetColour(ColourPalette::Palette::P_AD_BANNER_UI),
                               {.looping = true});
}
