/*
 * Refreshes its label each frame and, on a tap, runs the rewarded ad whose end sends the banner
 * away and swaps the won item.
 */
#include "wardrobe/OpportunityBanner_RerollItem.h"

#include "core/AnalyticsReporter.h"
#include "core/LocMaster.h"
#include "core/UIFeedback.h"
#include "engine/ui/UiText.h"
#include "wardrobe/CustomizationPanel.h"

void OpportunityBanner_RerollItem::onFrame() {
    OpportunityBanner::onFrame();
    if (engine::ui::UiText* t = _textField.get()) t->setText(LocMaster::GetText("BANNER_REROLL"));
}

void OpportunityBanner_RerollItem::Interact() {
    // Availability is asked again at the tap, since it may have changed since the banner appeared.
    if (!BannerCanBeEnabled() || !showRewardedAd) return;
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_ReRoll);
    UIFeedback::SFX(true, false);
    const engine::Handle<OpportunityBanner_RerollItem> self(this);
    showRewardedAd([self] {
        if (OpportunityBanner_RerollItem* b = self.get()) b->AdCompleted();
    });
}

void OpportunityBanner_RerollItem::AdCompleted() {
    TransitionOut();
    CustomizationPanel::RerollCurrentItem();
}
