/*
 * Stands between the menu banners and the ad, rival and coin systems. Several calls first look for
 * a replaceable static function and use the real system only when none is set, so a caller can
 * swap out one service and leave the others real.
 */
#include "progression/BannerServices.h"

#include <utility>

#include "core/SaveManager.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Ads.h"
#include "progression/AdRewarded.h"
#include "progression/GameCenterManager.h"
#include "progression/OnboardingManager.h"
#include "progression/RivalData.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/UncollectedCoins.h"

// Clears the replacements on a static reset, so that none outlives the session that set it.
ENGINE_STATIC_RESET(BannerServices::ResetStatics);

void BannerServices::ResetStatics() {
    showRewardedAd = nullptr;
    adsReady = nullptr;
    currentRival = nullptr;
    rivalRewarded = nullptr;
    openPrizeVendor = nullptr;
    openCostumeScreenOnTry = nullptr;
}

bool BannerServices::AdsReady() {
    return adsReady ? adsReady() : engine::Ads::service().isInitialised();
}

void BannerServices::ShowRewardedAd(std::function<void()> onReward) {
    if (showRewardedAd) {
        showRewardedAd(std::move(onReward));
        return;
    }
    // No noReward is passed, so when the ad brings nothing onReward just does not run and the
    // caller is not told.
    AdRewarded::Play(std::move(onReward));
}

std::optional<BannerRival> BannerServices::CurrentRival() {
    if (currentRival) return currentRival();
    const RivalData* data = GameCenterManager::CurrentRival();
    // Missing data and data without a rival both become nullopt. A replacement's answer is
    // returned as it is, without this check.
    if (!data || !data->hasRival) return std::nullopt;
    BannerRival rival;
    rival.hasRival = data->hasRival;
    rival.hasBeatRival = data->hasBeatRival;
    rival.hasCollectedReward = data->hasCollectedReward;
    rival.userName = data->currentRival.GetScore().userName;
    rival.score = data->currentRival.GetScore().value;
    rival.picture = data->currentRival.GetSprite();
    rival.reward = data->GetReward();
    return rival;
}

void BannerServices::RivalRewarded() {
    if (rivalRewarded) {
        rivalRewarded();
        return;
    }
    // The banner pays the coins; this marks them collected and asks for the next rival.
    GameCenterManager::CollectRivalReward();
}

// Asks AdsReady instead of the service, so a replacement counts here too. The onboarding stage
// must equal OS_2_AdRewards.
bool BannerServices::AdOffersAllowed() {
    return !SettingsMenu::REWARDED_ADS_DISABLED_SETTING() && AdsReady() &&
           OnboardingManager::CurrentState() == OnboardingState::OS_2_AdRewards;
}

void BannerServices::ShowCoinPrize(const CoinRewardInfo& info) {
    if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
        panel->ForceShowCoinUnlock(info);
        return;
    }
    // With no costume panel to show the prize, the amount is added to the uncollected coins and
    // saved at once, so it is not lost if the game closes.
    UncollectedCoins::Increase(info.amount);
    SaveManager::Save();
}
