// The coin ad of the menu's top row: a rewarded ad for 35 coins, offered again only after a two-minute
// cooldown within the launch.
#pragma once
#include <cstdint>

#include "core/OpportunityBanner.h"

class OpportunityBanner_Ads : public OpportunityBanner {
  public:
    static constexpr const char* kLastAdKey = "player_last_ad_time";
    static constexpr int kRewardCoins = 35;

    int adCooldown = 2;
    bool _disableAds = false;
    std::int64_t _lastAdTime = 0;

    void onCreated() override;
    bool BannerCanBeEnabled() override;
    void Interact();
    void AdCompleted();

  private:
    void _UpdateCooldown();
};
