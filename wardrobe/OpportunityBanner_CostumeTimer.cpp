/*
 * Writes the fixed timer text into the label when one is set.
 */
#include "wardrobe/OpportunityBanner_CostumeTimer.h"

void OpportunityBanner_CostumeTimer::SetTimerLabel() {
    if (engine::ui::UiText* t = _label.get()) t->setText(kTimerText);
}
