/*
 * Fetches the label's text anew each frame, after the base banner's own update.
 */
#include "wardrobe/OpportunityBanner_CostumeTry.h"

#include "core/LocMaster.h"

void OpportunityBanner_CostumeTry::onFrame() {
    OpportunityBanner::onFrame();
    if (engine::ui::UiText* t = _label.get()) t->setText(LocMaster::GetText("BANNER_TRY"));
}
