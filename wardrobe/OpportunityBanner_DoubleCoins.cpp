/*
 * A tap passes through Interact, which starts the rewarded ad, to AdCompleted, which sends the
 * banner away and doubles the coin prize.
 */
#include "wardrobe/OpportunityBanner_DoubleCoins.h"

#include "core/AnalyticsReporter.h"
#include "core/UIFeedback.h"
#include "wardrobe/CustomizationPanel.h"

void OpportunityBanner_DoubleCoins::Interact() {
    if (!BannerCanBeEnabled() || !showRewardedAd) return;
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_DoubleCoins);
    UIFeedback::SFX(true, false);
    // The ad may outlast the banner, so its callback checks the handle first.
    const engine::Handle<OpportunityBanner_DoubleCoins> self(this);
    showRewardedAd([self] {
        if (OpportunityBanner_DoubleCoins* b = self.get()) b->AdCompleted();
    });
}

void OpportunityBanner_DoubleCoins::AdCompleted() {
    TransitionOut();
    CustomizationPanel::DoubleCurrentCoinPrize();
}
