/*
 * Picks the game id, starts the ad service and loads both placements when it reports success. From
 * then on the game state delegate, joined only while the component is enabled, triggers the later
 * loads. Both placements are held by handle and checked at each use, so either may be absent.
 */
#include "progression/AdsInitializer.h"

#include "core/BuildOptions.h"
#include "core/GameMode_Base.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/scene/SceneObject.h"
#include "progression/AdInterstitial.h"
#include "progression/AdRewarded.h"
#include "progression/AdSuspension.h"

using BriskoTools::GameState;

void AdsInitializer::onCreated() {
    if (AdRewarded* r = object().get<AdRewarded>()) _rewardedAdPlacement = *r;
    if (AdInterstitial* i = object().get<AdInterstitial>()) _interstitalAdPlacement = *i;
    const BuildOptions* options = BuildOptions::Active();
    const bool regional = options && options->CN_VERSION();
    const engine::ServicesConfig& config = engine::ServicesConfig::get();
    // Without active build options the edition counts as not regional. An empty regional id falls
    // back to the services config, not to _androidGameId.
    _gameId = regional ? _androidGameId_CN : _androidGameId;
    if (_gameId.empty()) _gameId = config.adsGameId;
    const engine::Handle<AdsInitializer> self(this);
    // Test mode needs both this component's flag and the config's; either one alone turns it off.
    // The callback checks its handle, as the component may be gone when the answer comes.
    engine::Ads::service().initialise(
        _gameId, _testMode && config.adsTestMode,
        [self](engine::AdsInitResult result, const std::string& message) {
            if (AdsInitializer* a = self.get()) a->_OnInitialized(result == engine::AdsInitResult::Completed, message);
        },
        engine::Handle<engine::Component>(this));
}

void AdsInitializer::_OnInitialized(bool ok, const std::string& message) {
    if (!ok) {
        engine::Log::warning("Ads initialization failed: " + AdSuspension::InitErrorName() + " - " + message);
        return;
    }
    engine::Log::info("Ads initialization complete.");
    _LoadAll();
}

void AdsInitializer::_LoadAll() {
    if (AdRewarded* r = _rewardedAdPlacement.get()) r->LoadAd();
    if (AdInterstitial* i = _interstitalAdPlacement.get()) i->LoadAd();
}

void AdsInitializer::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &AdsInitializer::_OnGameStateChange);
}

void AdsInitializer::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &AdsInitializer::_OnGameStateChange);
}

// Both are loaded at every round start, loaded already or not.
void AdsInitializer::_OnGameStateChange(GameState, GameState newGS) {
    // A round that starts before the service is ready loads nothing here; _OnInitialized does the
    // first load.
    if (newGS != GameState::GS_START || !engine::Ads::service().isInitialised()) return;
    engine::Log::info("There was no rewarded ad available, re-pooling");
    if (AdRewarded* r = _rewardedAdPlacement.get()) r->LoadAd();
    engine::Log::info("There was no interstitial ad available, re-pooling");
    if (AdInterstitial* i = _interstitalAdPlacement.get()) i->LoadAd();
}
