// The rewarded advert the player asks for (the banners, the prize screen's offers): shows it with the
// time stopped, the sound off and taps blocked, and hands the caller's reward over on the frame after
// it ends. A skipped ad still rewards; a failed one restores everything and rewards nothing.
#pragma once
#include <functional>
#include <string>

#include "engine/platform/Ads.h"
#include "engine/scene/Component.h"

class AdRewarded : public engine::Component {
  public:
    using AdsCompleteCallback = std::function<void()>;

    // The first rewarded placement of the scene, or nullptr.
    static AdRewarded* Instance();
    // The one gate of every rewarded offer: offers allowed in the settings, the ad service ready, and
    // onboarding at the ads.
    static bool OffersAvailable();
    // The one way an offer plays a rewarded ad (the menu banners, the prize screen's offers, the prize
    // vendor's ad button, the costume screen's try): a fresh load of the scene's placement, then its
    // show. reward runs on the frame after the show ended, watched or skipped; noReward (optional) runs
    // instead when the placement cannot load, the show fails, or there is no placement or service.
    static void Play(AdsCompleteCallback reward, AdsCompleteCallback noReward = {});

    // Set right before ShowAd; run once on the frame after the ad ends.
    AdsCompleteCallback callback;
    // Optional, set with callback: run once when the ad fails to show, so the caller can give its
    // screen back.
    AdsCompleteCallback noRewardCallback;
    std::string androidAdUnitId = "Rewarded_Android";
    std::string iOsAdUnitId = "Rewarded_iOS";

    void ShowAd();
    void LoadAd();
    const std::string& GetAdUnitID();
    // A reward is waiting for the next frame.
    bool RewardPending() const { return _forceStart; }

    void onCreated() override;
    void onFrame() override;

  private:
    void _Initialize();
    void _OnShowComplete(engine::AdCompletion state);
    void _OnShowFailure(engine::AdShowError error, const std::string& message);
    void _Resume();

    std::string _adUnitId;
    bool _forceStart = false;
    int _framesToWait = 0;
    bool _initialized = false;
};
