// What the banners ask of services that live elsewhere: the rewarded ad, the daily rival and the
// screens a banner opens. Without a hook the rewarded ad is the scene's rewarded placement
// (AdRewarded::Play), the rival the game service's; tests and development runs set hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Sprite.h"
#include "wardrobe/CoinRewardInfo.h"
#include "wardrobe/CostumeFlag.h"

struct BannerRival {
    bool hasRival = false;
    bool hasBeatRival = false;
    bool hasCollectedReward = false;
    std::string userName;
    std::int64_t score = 0;
    engine::ui::Sprite picture;
    int reward = 10;
};

class BannerServices {
  public:
    static constexpr const char* kRewardedPlacement = "Rewarded_Android";

    // The rewarded ad: onReward runs in a frame's update after the ad reports it ended, watched or
    // skipped, and never after a failure or while the ad gives no answer.
    static inline std::function<void(std::function<void()> onReward)> showRewardedAd;
    static inline std::function<bool()> adsReady;
    // The rival the leaderboard chose, if any; marking it paid also asks for the next one.
    static inline std::function<std::optional<BannerRival>()> currentRival;
    static inline std::function<void()> rivalRewarded;
    static inline std::function<void()> openPrizeVendor;
    static inline std::function<void(CostumeFlag)> openCostumeScreenOnTry;

    static bool AdsReady();
    // Ad offers allowed by the settings, the ad service initialised and onboarding at its last stage.
    static bool AdOffersAllowed();
    // On the prize screen, backed by the pending-coin backlog until its rain is picked up; without a
    // prize screen the backlog takes the coins at once.
    static void ShowCoinPrize(const CoinRewardInfo& info);
    static void ShowRewardedAd(std::function<void()> onReward);
    static std::optional<BannerRival> CurrentRival();
    static void RivalRewarded();

    static void ResetStatics();
};
