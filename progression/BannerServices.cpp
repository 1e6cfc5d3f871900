#include "progression/BannerServices.h"

#include <utility>

#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Ads.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/UncollectedCoins.h"

ENGINE_STATIC_RESET(BannerServices::ResetStatics);

void BannerServices::ResetStatics() {
    showRewardedAd = nullptr;
    adsReady = nullptr;
    currentRival = nullptr;
    rivalRewarded = nullptr;
    openPrizeVendor = nullptr;
    openCostumeScreenOnTry = nullptr;
    _pendingRewards.clear();
}

bool BannerServices::AdsReady() {
    return adsReady ? adsReady() : engine::Ads::service().isInitialised();
}

void BannerServices::ShowRewardedAd(std::function<void()> onReward) {
    if (showRewardedAd) {
        showRewardedAd(std::move(onReward));
        return;
    }
    engine::AdShowCallbacks callbacks;
    // A skipped ad pays as a watched one does; the reward waits for a frame's update, never running
    // inside the service's report.
    callbacks.completed = [reward = std::move(onReward)](engine::AdCompletion) {
        if (reward) _pendingRewards.push_back(reward);
    };
    callbacks.failed = [](engine::AdShowError, const std::string& message) {
        engine::Log::warning(std::string("Error showing Ad Unit ") + kRewardedPlacement + ": " + message);
    };
    engine::Ads::service().show(kRewardedPlacement, std::move(callbacks));
}

void BannerServices::Tick() {
    if (_pendingRewards.empty()) return;
    std::vector<std::function<void()>> due;
    due.swap(_pendingRewards);
    for (auto& reward : due) reward();
}

std::optional<BannerRival> BannerServices::CurrentRival() {
    return currentRival ? currentRival() : std::nullopt;
}

void BannerServices::RivalRewarded() {
    if (rivalRewarded) rivalRewarded();
}

bool BannerServices::AdOffersAllowed() {
    return !SettingsMenu::REWARDED_ADS_DISABLED_SETTING() && AdsReady() &&
           OnboardingManager::CurrentState() == OnboardingState::OS_2_AdRewards;
}

void BannerServices::ShowCoinPrize(const CoinRewardInfo& info) {
    if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
        panel->ForceShowCoinUnlock(info);
        return;
    }
    UncollectedCoins::Increase(info.amount);
    SaveManager::Save();
}
