// Starts the advert service at launch with the edition's game id, then keeps the rewarded and the
// between-rounds placements on its object loaded: once when the service is ready and again at every
// round start.
#pragma once
#include <string>

#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class AdRewarded;
class AdInterstitial;

class AdsInitializer : public engine::Component {
  public:
    // Empty: the game id of the Platform/Services asset.
    std::string _androidGameId;
    std::string _androidGameId_CN;
    std::string _iOsGameId, _iOsGameId_CN;
    bool _testMode = true;
    engine::Handle<AdRewarded> _rewardedAdPlacement;
    engine::Handle<AdInterstitial> _interstitalAdPlacement;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void _OnInitialized(bool ok, const std::string& message);
    void _OnGameStateChange(BriskoTools::GameState oldGS, BriskoTools::GameState newGS);
    void _LoadAll();

    std::string _gameId;
};
