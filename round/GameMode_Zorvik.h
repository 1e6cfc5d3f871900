// The game's only game mode: the round at the crossroad. Its idle menu, the start with the first car
// and its tap prompt, play, the scripted tutorial of a new player's first round, the player's taps (a
// ray from the main camera into the cars and the ground), the score with its near misses and coin
// drops, and the game over: the result stored, the traffic let loose into a pile-up, time slowed and
// the card shown, until the next Play.
#pragma once
#include <memory>
#include <optional>

#include "engine/scene/StaticEvent.h"
#include "engine/math/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "round/GameMode_Base.h"
#include "round/TrafficEventLoop.h"
#include "traffic/crossroad/CardinalDirection.h"

namespace engine {
class PostEffects;
class SceneObject;
class SoundPlayer;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}
namespace BriskoTools {
class CrossroadTrackGroup;
}
class AdInterstitial;
class CoinObject;
class CollectableObject;
class Conductor_Static;
class RagdollController_Conductor;
class SmoothCamera;
class SpawnManager;
class TriggerCollectableRain;
class UI;
class WorldTimeManager;
class Zorvik_InputController;

class GameMode_Zorvik : public BriskoTools::GameMode_Base {
  public:
    using Car = BriskoTools::BriskoCar_Root;
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static constexpr float kNearMissDistance = 3.5f;
    static constexpr float kSlowMotionScale = 0.05f;
    static constexpr int kMaxGameOverCoins = 5;
    static constexpr int kContinueScore = 25;

    // Raised by OnAnyStateChange, which nothing calls.
    static inline engine::StaticEvent<> onGameStateChange{"onGameStateChange"};
    // Raised by the idle reset.
    static inline engine::StaticEvent<> onGameStartDelegate{"onGameStartDelegate"};
    // While set, touches neither point nor collect.
    static inline bool inputLocked = false;

    static GameMode_Zorvik* _Instance();
    static Conductor_Static* Conductor();
    Conductor_Static* GetStaticConductor() const;

    // Scene references.
    engine::Handle<SmoothCamera> camera;
    engine::Handle<engine::PostEffects> _postProcessVolume;
    engine::Handle<BriskoTools::CrossroadTrackGroup> crossroad;
    engine::Handle<UI> gameUI;
    engine::Handle<Conductor_Static> conductor;
    engine::Handle<SpawnManager> spawnManager;
    engine::Handle<TriggerCollectableRain> coinRainEvent;
    engine::Handle<WorldTimeManager> _worldTimeManager;
    engine::Handle<AdInterstitial> interstitial;

    SoundGroup uiTapSfx, gameStartSFX, continueSFX, SFX_nearmiss_trigger, gameEndSFX, crashKOSFX, slowMoSFX;
    uint32_t vehicleAndGroundLayerMask = 0;
    uint32_t collectableOnlyLayerMask = 0;

    // Round state.
    float _gameScore = 0.0f;
    bool _endCondition = false;
    bool _hasContinued = false;
    engine::Handle<RagdollController_Conductor> _conductorRagdoll;
    bool _showTapCarPrompt = false;
    bool _hasTriggeredTapPrompt = false;
    engine::Handle<Car> _tutorialCar;
    bool _doTutorialIntro = true;
    int _tutorialStage = 0;
    bool _awaitingForcedTutorialEmergency = false;
    engine::RoutineHandle eventLoopCoroutine;

    // Traffic events and the time-out, as the traffic reads them.
    bool timedOut = false;
    BriskoTools::CardinalDirection _emergencyDirection = BriskoTools::CardinalDirection::CD_North;
    bool _delayEmergencyLane = false;
    engine::Handle<engine::SoundPlayer> eventLoopSFX;

    // Near misses: the pair being watched.
    engine::Handle<Car> first, second;
    bool shouldZoom = false;
    float minimum_dist = kNearMissDistance;

    // Coin drops (pick-up templates).
    engine::Handle<CollectableObject> coinObject, gemObject, candyObject;
    bool canPickupObjectsDuringEnd = false;
    int coinsSpawnedDuringGameOver = 0;

    // The first crash of the round.
    engine::Vec3 latestCollisionPos{0.0f};
    engine::Handle<engine::SceneObject> gameOverCarTransform, otherGameOverCarTransform;

    // Game over.
    float gameOverCamDuration = 1.66f;
    float _timeBeforeCoinTapPrompt = 3.0f;
    bool doGameOverCam = false;
    bool _frameAfterGameOverCam = false;
    bool spawnCarsDuringEnd = false;
    bool _allowTapCoinPrompt = false;
    float _timerCoinTapPrompt = 0.0f;
    engine::Handle<CoinObject> _coinToTap;
    bool _hadCoinToTap = false;
    // The round ended while the tutorial ran: a tap after the pick-up window starts the next one.
    bool _tutorialRoundEnding = false;

    // The traffic events of the round and its reactions to them.
    std::unique_ptr<TrafficEventLoop> eventLoop = std::make_unique<TrafficEventLoop>(*this);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    // The state machine's steps.
    void OnStart() override;
    void OnRestart() override;
    void OnAnyStateChange() override;
    void SetIdle() override;
    void UpdateIdle() override;
    void SetStarting() override;
    void UpdateStarting() override;
    void SetPlaying() override;
    void UpdatePlaying() override;
    void SetEnding() override;
    void UpdateEnding() override;
    bool AllowVehicleMovement() override;
    bool IsRace() override { return false; }
    bool HasFinishedRace(BriskoTools::BriskoCar_Root*) override { return IsRace(); }

    // Entries from other components.
    // The Play button (and, until the menu exists, a click on the play area or Enter).
    void PlayWasPressed();
    void ForceContinue();
    void ClearRoad();
    void PreFirstUpdate();
    void TryTriggerTutorialEmergency();
    void RemoveCarFromPlay(Car* removalCar, bool instantly);
    bool IsMidTutorial() const { return _doTutorialIntro && _tutorialStage < 3; }
    void SetTutorialStage(int stage);
    void ToggleMenuUI(bool on) { (void)on; }
    void DeleteAllInteractables() {}
    void NotifyHighscoreUIAttempt() {}
    void OnShowBanners() {}
    void SpawnInitialCar();
    // The first touch just began: true and its position, else false and zero.
    static bool BeganInput(engine::Vec2& pos);

    // Tap input.
    void TouchPointing();
    void ScreenRayFeedback(const engine::Vec2& screenPoint, bool freshTap);
    bool CheckCollectableFeedback(const engine::Vec2& screenPoint);

    // Scoring.
    void IncrementScore(int amt, Car* car);
    float _GetScoreIncrementWithMultipliers(int baseAmount, Car* scoringCar) const;
    // The score rounded half to even.
    int GetScore() const;
    void TriggerCollisionCoin(const engine::Vec3& pos);
    void TriggerCollisionCandy(const engine::Vec3& pos);
    // The crash's contact point and, when the crash came from a contact, that contact.
    void SetLatestCarCollision(const engine::Vec3& point, const engine::Contact* contact);
    void SetLatestCarCollision(Zorvik_InputController& inputController);
    void UpdateNearMissCamera();
    void UpdateCamera() { UpdateNearMissCamera(); }

    // Game over.
    void TriggerGameOver();
    bool PostScore(int newScore);
    bool IsGameplayInteractable() const;
    void AllowTapCoinPrompt();
    void OnAddCoin(int total, int amtRemoved);
    void OnHideBanners();
    void CheckEndCondition();
    engine::Routine SlowmoAfterSeconds(float time);
    engine::Routine EndingUISequence(bool newBest, float delay);
    engine::Routine DelayGameOverCamera(bool newBest, float duration, bool triggeredContinueAd);

    // Traffic events and the time-out.
    bool IsRushHour() const { return eventLoop->IsRushHour(); }
    bool IsEmergencyEvent() const { return eventLoop->IsEmergencyEvent(); }
    void OnEmergencyStart() { eventLoop->OnEmergencyStart(); }
    void OnEmergencyEnd() { eventLoop->OnEmergencyEnd(); }
    void OnRushHourStart() { eventLoop->OnRushHourStart(); }
    void OnRushHourEnd() { eventLoop->OnRushHourEnd(); }
    bool IsDelayingEmergencyLane(BriskoTools::CardinalDirection dir) const {
        return dir == _emergencyDirection && _delayEmergencyLane;
    }
    void OnTimeOutEnd(bool animationOnly) { (void)animationOnly; }

  private:
    void TapPrompt();
    bool TapPromptShows(const Car& car, const Zorvik_InputController* driver) const;
    void HideTapIndicator();
    void DeleteAllCars();
    void DestroyAllTrails();
    void ResetRoundFlags();
    void TriggerAllRemainingCars();
    void StartEventLoop();
    engine::Routine EventLoop();
    void StartTutorialEmergency() { eventLoop->StartTutorialEmergency(); }
    void SearchNearMissPair();
    void RewardNearMiss(Car& a, Car& b);
    void DropPickUp(const engine::Handle<CollectableObject>& templ, const engine::Vec3& pos, float spread,
                    float lift);
    void CoinTapPrompt();
    void TapOnCar(Car& car, bool freshTap);
};
