// The between-rounds advert: counts round ends and says when one is due (every few rounds, or at once
// when minutes have passed since the last), then shows it with the time stopped and the sound off.
// The count lives in one pacing state for the whole game, not in each wrapper, so a reset from any
// caller (the coin ad, a rewarded ad, onboarding's new day) reaches the count that decides.
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/Ads.h"
#include "engine/scene/Component.h"

class AdInterstitial : public engine::Component {
  public:
    static constexpr const char* kSessionPlaysKey = "AdInterstitial_SessionPlays";

    std::string androidAdUnitId = "Interstitial_Android";
    std::string iOsAdUnitId = "Interstitial_iOS";
    int nonAdSessions = 3;
    int minutesBeforeForcedAd = 5;
    // Real seconds the time waits after an ad before it runs again.
    float resumeDelay = 1.0f;

    // Counts a round end and answers whether an ad is due; nothing is counted while ads are not ready
    // or onboarding has not reached the ads.
    bool ShouldPlayAd();
    void ShowAd();
    void LoadAd();
    const std::string& GetAdUnitID();
    // Zero rounds since the last ad, which is now.
    static void ResetSessionCount();

    // The shared pacing state: rounds since the last ad (stored) and the wall-clock time of the last ad
    // (the launch at first).
    static int SessionPlays();
    static void SetSessionPlays(int plays);
    static std::int64_t LastAdTime();

    void onCreated() override;

  private:
    void _Initialize();
    void _CountRoundEnd();
    void _OnShowStart();
    void _OnShowComplete(engine::AdCompletion state);
    void _OnShowFailure(engine::AdShowError error, const std::string& message);

    std::string _adUnitId;
    bool _initialized = false;
};
