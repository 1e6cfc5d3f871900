/*
 * Offers a rewarded ad for coins and holds it back for a cooldown after each accepted tap. The tap
 * records the time and sets _disableAds; the flag is lifted lazily, when BannerCanBeEnabled is
 * next asked and enough time has passed. The time is saved but the flag is not, so the cooldown
 * doesn't carry over into a new launch.
 */
#include "progression/OpportunityBanner_Ads.h"

#include <string>

#include "core/AnalyticsReporter.h"
#include "core/SaveManager.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "progression/AdInterstitial.h"
#include "progression/BannerServices.h"
#include "progression/JobManager.h"

namespace {

std::int64_t Now() {
    return engine::Clock::wall().nowLocal();
}

constexpr std::int64_t kTicksPerMinute = 60 * engine::kTicksPerSecond;

}  // namespace

void OpportunityBanner_Ads::onCreated() {
    const std::string stored = SaveManager::GetString(kLastAdKey, std::to_string(Now()));
    try {
        // std::stoll throws both on text that isn't a number and on a number too large for the
        // type; either way the time falls back to now.
        _lastAdTime = std::stoll(stored);
    } catch (const std::exception&) {
        engine::Log::warning("[ MenuBanners ] Unreadable last ad time '" + stored + "'; using now.");
        _lastAdTime = Now();
    }
    OpportunityBanner::onCreated();
}

void OpportunityBanner_Ads::_UpdateCooldown() {
    if (!_disableAds) return;
    const std::int64_t elapsed = Now() - _lastAdTime;
    engine::Log::info("[ MenuBanners ] Since the last coin ad: " +
                      std::to_string(elapsed / engine::kTicksPerSecond) + " s");
    // With adCooldown at 2 the limit is 120 seconds in ticks: at 119 s the ad stays off, at 120 s
    // it returns.
    if (elapsed >= adCooldown * kTicksPerMinute) _disableAds = false;
}

bool OpportunityBanner_Ads::BannerCanBeEnabled() {
    _UpdateCooldown();
    const JobManager* jobs = JobManager::Instance();
    const bool firstPool = jobs && jobs->IsProgressingFirstHalfOnboardingJobs();
    return BannerServices::AdOffersAllowed() && !firstPool && !_disableAds;
}

void OpportunityBanner_Ads::Interact() {
    if (!BannerCanBeEnabled()) return;
    const engine::Handle<OpportunityBanner_Ads> self(this);
    BannerServices::ShowRewardedAd([self] {
        if (OpportunityBanner_Ads* b = self.get()) b->AdCompleted();
    });
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_CoinAd);
    // The cooldown counts from the tap, not from the end of the ad.
    _lastAdTime = Now();
    _disableAds = true;
    SaveManager::SetString(kLastAdKey, std::to_string(_lastAdTime));
    UIFeedback::SFX(true, false);
}

void OpportunityBanner_Ads::AdCompleted() {
    AdInterstitial::ResetSessionCount();
    BannerServices::ShowCoinPrize(CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CRS_AD, kRewardCoins));
}
