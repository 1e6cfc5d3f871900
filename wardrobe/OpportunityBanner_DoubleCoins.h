// The prize screen's offer to double a coin prize for a rewarded ad.
#pragma once
#include <functional>

#include "core/OpportunityBanner.h"

class OpportunityBanner_DoubleCoins : public OpportunityBanner {
  public:
    // Ad offers allowed, the ad service ready and onboarding done (the prize flow's stage answers).
    std::function<bool()> available;
    // The rewarded ad; the reward comes after it ended, watched or skipped, never after a failure.
    std::function<void(std::function<void()>)> showRewardedAd;

    bool BannerCanBeEnabled() override { return available && available(); }
    void Interact();
    void AdCompleted();
};
