/*
 * Carries a rewarded ad from request to payout as a chain of callbacks. Play loads the scene's
 * placement and stores the caller's two callbacks on it, ShowAd suspends the game and starts the
 * show, and the service's report lands in _OnShowComplete or _OnShowFailure. Both lift the
 * suspension through _Resume; completion also arms _forceStart, on which onFrame runs the stored
 * reward.
 */
#include "progression/AdRewarded.h"

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "progression/AdInterstitial.h"
#include "progression/AdSuspension.h"
#include "progression/InputProtectionPanel.h"
#include "progression/OnboardingManager.h"
#include "progression/RoundControl.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"

AdRewarded* AdRewarded::Instance() {
    return engine::Singleton<AdRewarded>::get();
}

bool AdRewarded::OffersAvailable() {
    return !SettingsMenu::REWARDED_ADS_DISABLED_SETTING() && engine::Ads::service().isInitialised() &&
           OnboardingManager::CurrentStateAllowsFeature(OnboardingState::OS_2_AdRewards);
}

void AdRewarded::Play(AdsCompleteCallback reward, AdsCompleteCallback noReward) {
    // Keeps its own copy of noReward, because the load and show callbacks use it after Play has
    // returned. The reason is logged even when the caller gave no noReward.
    auto none = [noReward](const std::string& why) {
        engine::Log::warning("[ AdRewarded ] The rewarded ad brought no reward: " + why);
        if (noReward) noReward();
    };
    AdRewarded* ad = Instance();
    if (!ad) {
        none("there is no rewarded placement in the scene");
        return;
    }
    if (!engine::Ads::service().isInitialised()) {
        none("the ad service has not started");
        return;
    }
    // A placement that cannot fill gives the caller's screen back at once.
    const engine::Handle<AdRewarded> placement(ad);
    engine::Ads::service().load(
        ad->GetAdUnitID(),
        [placement, reward = std::move(reward), none](engine::AdLoadResult result, const std::string& message) {
            AdRewarded* a = placement.get();
            if (!a || result != engine::AdLoadResult::Loaded) {
                none("not loaded (" + message + ")");
                return;
            }
            // Stored only after a successful load, right before ShowAd, so a failed load leaves
            // the placement's callbacks as they were.
            a->callback = reward;
            a->noRewardCallback = [none] { none("the show failed"); };
            a->ShowAd();
        });
}

void AdRewarded::onCreated() {
    _Initialize();
}

// Whichever of onCreated, GetAdUnitID, LoadAd or ShowAd comes first does the work, so the id is
// ready even before onCreated. A later change to androidAdUnitId has no effect.
void AdRewarded::_Initialize() {
    if (_initialized) return;
    _initialized = true;
    _adUnitId = androidAdUnitId;
}

const std::string& AdRewarded::GetAdUnitID() {
    _Initialize();
    return _adUnitId;
}

void AdRewarded::LoadAd() {
    if (!_initialized) {
        engine::Log::info("Rewarded Ad wasn't initialized at time of loading.");
        _Initialize();
    }
    engine::Log::info("Loading Ad: " + _adUnitId);
    const std::string unit = _adUnitId;
    engine::Ads::service().load(
        _adUnitId,
        [unit](engine::AdLoadResult result, const std::string& message) {
            if (result == engine::AdLoadResult::Failed)
                engine::Log::warning("Error loading Ad Unit: " + unit + " - " + AdSuspension::LoadErrorName() +
                                     " - " + message);
        },
        engine::Handle<engine::Component>(this));
}

void AdRewarded::ShowAd() {
    _Initialize();
    const RoundControl* round = RoundControl::Current();
    if (round && round->GetGameState() == BriskoTools::GameState::GS_ENDING)
        if (UI* ui = round->MenuShell()) ui->DismissGameOverUI();
    engine::Log::info("Ad Rewarded Pausing");
    // The suspension is complete before show is called, so _Resume has something to undo even if
    // the service reports at once.
    engine::Time::setScale(0.0f);
    InputProtectionPanel::SetEnabled(true, true);
    AdSuspension::Mute();
    const engine::Handle<AdRewarded> self(this);
    engine::AdShowCallbacks callbacks;
    callbacks.completed = [self](engine::AdCompletion state) {
        if (AdRewarded* a = self.get()) a->_OnShowComplete(state);
    };
    callbacks.failed = [self](engine::AdShowError error, const std::string& message) {
        if (AdRewarded* a = self.get()) a->_OnShowFailure(error, message);
    };
    engine::Ads::service().show(_adUnitId, std::move(callbacks), engine::Handle<engine::Component>(this));
}

// Completed, skipped or unknown: the reward is the player's either way.
void AdRewarded::_OnShowComplete(engine::AdCompletion) {
    // With _framesToWait at 1, the next onFrame only counts it down to 0 and the one after that
    // pays.
    _forceStart = true;
    _framesToWait = 1;
    noRewardCallback = nullptr;
    LoadAd();
    if (object().get<AdInterstitial>()) AdInterstitial::ResetSessionCount();
    engine::Log::info("Ad Rewarded Resumed");
    _Resume();
}

void AdRewarded::_OnShowFailure(engine::AdShowError error, const std::string& message) {
    engine::Log::warning("Error showing Ad Unit " + _adUnitId + ": " + AdSuspension::ShowErrorName(error) + " - " +
                         message);
    // Time, sound and input are back before the caller is told. Moving the handler out and
    // clearing the member first makes it run once, even if it starts another ad.
    _Resume();
    AdsCompleteCallback none = std::move(noRewardCallback);
    noRewardCallback = nullptr;
    if (none) none();
}

void AdRewarded::_Resume() {
    AdSuspension::Unmute();
    engine::Time::setScale(1.0f);
    InputProtectionPanel::SetEnabled(false, false);
}

// Never in the frame the ad ended: the service's report comes early in that frame.
void AdRewarded::onFrame() {
    if (!_forceStart) return;
    if (_framesToWait > 0) {
        --_framesToWait;
        return;
    }
    _forceStart = false;
    // Emptied before the call, because the reward may set a new callback that clearing afterwards
    // would wipe out.
    AdsCompleteCallback run = std::move(callback);
    callback = nullptr;
    if (run) run();
}
