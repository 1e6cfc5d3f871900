// The costume screen's label inviting the player to try a costume for a rewarded ad.
#pragma once
#include <functional>

#include "core/OpportunityBanner.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_CostumeTry : public OpportunityBanner {
  public:
    engine::Handle<engine::ui::UiText> _label;
    // Ad offers allowed, the ad service ready and onboarding done.
    std::function<bool()> available;

    bool BannerCanBeEnabled() override { return available && available(); }
    void onFrame() override;
};
