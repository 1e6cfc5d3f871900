// The game's only game mode: the round at the crossroad, from the idle menu through the start with
// the first car and its tap prompt, play and a new player's tutorial, to the game over and the next
// Play. It coordinates: the round flow and tutorial (RoundFlow), the player's taps (TapInput), the
// score with its near misses and coin drops (RoundScoring) and the game-over sequence
// (GameOverSequence) each keep their own state; the scene's parts are wired in here.
#pragma once
#include <memory>

#include "core/GameMode_Base.h"
#include "engine/math/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/StaticEvent.h"
#include "progression/RoundControl.h"
#include "round/GameOverSequence.h"
#include "round/RoundFlow.h"
#include "round/RoundScoring.h"
#include "round/TapInput.h"
#include "round/TrafficEventLoop.h"
#include "traffic/RoundLink.h"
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
class CollectableObject;
class Conductor_Static;
class SmoothCamera;
class SpawnManager;
class TriggerCollectableRain;
class UI;
class WorldTimeManager;
class Zorvik_InputController;

class GameMode_Zorvik : public BriskoTools::GameMode_Base, public RoundLink, public RoundControl {
  public:
    using Car = BriskoTools::BriskoCar_Root;
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static constexpr float kNearMissDistance = RoundScoring::kNearMissDistance;
    static constexpr float kSlowMotionScale = GameOverSequence::kSlowMotionScale;
    static constexpr int kMaxGameOverCoins = GameOverSequence::kMaxGameOverCoins;
    static constexpr int kContinueScore = GameOverSequence::kContinueScore;

    // Raised by the idle reset.
    static inline engine::StaticEvent<> onGameStartDelegate{"onGameStartDelegate"};
    // While set, touches neither point nor collect.
    static inline bool inputLocked = false;

    static GameMode_Zorvik* Instance();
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
    // Pick-up templates that crashes and near misses drop.
    engine::Handle<CollectableObject> coinObject, gemObject, candyObject;

    SoundGroup uiTapSfx, gameStartSFX, continueSFX, SFX_nearmiss_trigger, gameEndSFX, crashKOSFX, slowMoSFX;
    uint32_t vehicleAndGroundLayerMask = 0;
    uint32_t collectableOnlyLayerMask = 0;

    // Traffic events and the time-out, as the traffic reads them.
    bool timedOut = false;
    BriskoTools::CardinalDirection _emergencyDirection = BriskoTools::CardinalDirection::CD_North;
    bool _delayEmergencyLane = false;
    engine::Handle<engine::SoundPlayer> eventLoopSFX;

    // The collaborators, for reading.
    const RoundFlow& Flow() const { return flow_; }
    RoundFlow& Flow() { return flow_; }
    const RoundScoring& Scoring() const { return scoring_; }
    RoundScoring& Scoring() { return scoring_; }
    const GameOverSequence& GameOver() const { return gameOver_; }
    GameOverSequence& GameOver() { return gameOver_; }
    // The traffic events of the round and its reactions to them.
    const TrafficEventLoop& Events() const { return events_; }
    TrafficEventLoop& Events() { return events_; }

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    // The state machine's steps.
    void OnStart() override;
    void OnRestart() override;
    void SetIdle() override;
    void UpdateIdle() override;
    void SetStarting() override;
    void UpdateStarting() override;
    void SetPlaying() override;
    void UpdatePlaying() override;
    void SetEnding() override;
    void UpdateEnding() override;
    bool AllowVehicleMovement() override;
    BriskoTools::GameState GetGameState() const override { return gameState; }
    bool IsRace() override { return false; }
    bool HasFinishedRace(BriskoTools::BriskoCar_Root*) override { return IsRace(); }

    // Entries from other components.
    // The Play button (and, until the menu exists, a click on the play area or Enter).
    void PlayWasPressed() override;
    bool InputLocked() const override { return inputLocked; }
    void SetInputLocked(bool locked) override { inputLocked = locked; }
    void PlayConductorMood(bool happy) override;
    UI* MenuShell() const override;
    void StartRound() override;
    void ForceContinue();
    void ClearRoad() override;
    void PreFirstUpdate();
    bool _preFirstUpdateRan = false;
    // Set when the scene's start-up (logo, update promotion) runs the one-time step instead of OnStart.
    bool deferPreFirstUpdate = false;
    void TryTriggerTutorialEmergency() override;
    void RemoveCarFromPlay(Car* removalCar, bool instantly) override;
    bool IsMidTutorial() const override { return flow_.IsMidTutorial(); }
    void SetTutorialStage(int stage) { flow_.SetTutorialStage(*this, stage); }
    void ToggleMenuUI(bool on) { (void)on; }
    void DeleteAllInteractables() {}
    void NotifyHighscoreUIAttempt() {}
    void OnShowBanners() {}
    void SpawnInitialCar();
    // The first touch just began: true and its position, else false and zero.
    static bool BeganInput(engine::Vec2& pos) { return TapInput::BeganInput(pos); }

    // Tap input.
    void TouchPointing() { taps_.TouchPointing(*this); }
    void ScreenRayFeedback(const engine::Vec2& screenPoint, bool freshTap) {
        taps_.ScreenRayFeedback(*this, screenPoint, freshTap);
    }
    bool CheckCollectableFeedback(const engine::Vec2& screenPoint) {
        return taps_.CheckCollectableFeedback(*this, screenPoint);
    }

    // Scoring.
    void IncrementScore(int amt, Car* car) override;
    float _GetScoreIncrementWithMultipliers(int baseAmount, Car* scoringCar) const {
        return scoring_._GetScoreIncrementWithMultipliers(*this, baseAmount, scoringCar);
    }
    // The score rounded half to even.
    int GetScore() const { return scoring_.GetScore(); }
    void TriggerCollisionCoin(const engine::Vec3& pos) override { scoring_.TriggerCollisionCoin(*this, pos); }
    void TriggerCollisionCandy(const engine::Vec3& pos) override { scoring_.TriggerCollisionCandy(*this, pos); }
    // The crash's contact point and, when the crash came from a contact, that contact.
    void SetLatestCarCollision(const engine::Vec3& point, const engine::Contact* contact) override {
        gameOver_.SetLatestCarCollision(*this, point, contact);
    }
    void SetLatestCarCollision(Zorvik_InputController& inputController) {
        gameOver_.SetLatestCarCollision(inputController);
    }
    void UpdateNearMissCamera() { scoring_.UpdateNearMissCamera(*this); }
    void UpdateCamera() { UpdateNearMissCamera(); }

    // Game over.
    void TriggerGameOver() override { gameOver_.TriggerGameOver(*this); }
    bool PostScore(int newScore) { return gameOver_.PostScore(*this, newScore); }
    bool IsGameplayInteractable() const override { return gameOver_.IsGameplayInteractable(*this); }
    void AllowTapCoinPrompt() { gameOver_.AllowTapCoinPrompt(*this); }
    void OnAddCoin(int total, int amtRemoved);
    void OnHideBanners() override { gameOver_.OnHideBanners(*this); }
    void CheckEndCondition();
    engine::Routine SlowmoAfterSeconds(float time) { return gameOver_.SlowmoAfterSeconds(*this, time); }
    engine::Routine EndingUISequence(bool newBest, float delay) {
        return gameOver_.EndingUISequence(*this, newBest, delay);
    }
    engine::Routine DelayGameOverCamera(bool newBest, float duration, bool triggeredContinueAd);

    // Traffic events and the time-out.
    bool IsRushHour() const override { return events_.IsRushHour(); }
    bool IsEmergencyEvent() const override { return events_.IsEmergencyEvent(); }
    void OnEmergencyStart() { events_.OnEmergencyStart(); }
    void OnEmergencyEnd() { events_.OnEmergencyEnd(); }
    void OnRushHourStart() { events_.OnRushHourStart(); }
    void OnRushHourEnd() { events_.OnRushHourEnd(); }
    BriskoTools::CardinalDirection EmergencyDirection() const override { return _emergencyDirection; }
    bool IsDelayingEmergencyLane(BriskoTools::CardinalDirection dir) const override {
        return dir == _emergencyDirection && _delayEmergencyLane;
    }
    // The conductor's music animations are not there yet: only the traffic's halt is set.
    void OnTimeOutStart(bool animationOnly) override;
    void OnTimeOutEnd(bool animationOnly) override;

    // The boot sequence's stage directions.
    void FrameCamera(const engine::Vec3& pos, float zoomMulti, float speedMulti) override;
    void ZoomCamera(float targetSizeMultiplier, float duration) override;
    void ConductorWave() override;
    void ConductorLookAtCamera() override;
    void ConductorResetEyes() override;
    void ConductorAllowIdle(bool allow) override;
    void ConductorRagdoll() override;
    void ConductorResetRagdoll() override;
    void MakeDud(engine::SceneObject& pickup) override;
    // Ends the loop that deals the round's events, forgets the event under way, stops its sound.
    void StopEventLoop();

    // What the traffic asks and reports besides.
    bool IsTimedOut() const override { return timedOut; }
    bool IsPreFirstGame() const override;
    PatienceSetting GetPatienceSetting() const override;
    StopCarsSetting GetStopCarsSetting() const override;
    bool RagdollsOn() const override;
    bool SkipsDrop(const engine::SceneObject& templ) const override;
    engine::ui::Sprite RandomCachedPhoto() const override;
    engine::SceneObject* PickUpOf(engine::SceneObject& hit) const override;
    void OnTutorialCarSpawned(Car& car) override;
    void OnHardCarHit() override;
    void OnVehicleSpawned() override;

  private:
    friend class GameOverSequence;
    friend class RoundFlow;

    void DeleteAllCars();
    void DestroyAllTrails();
    void ResetRoundFlags();
    void TriggerAllRemainingCars();
    void PlayGameStartSound() const;
    void StartEventLoopIfIdle();
    engine::Routine EventLoop();
    void StartTutorialEmergency() { events_.StartTutorialEmergency(); }
    void ResetConductor();

    RoundFlow flow_;
    TapInput taps_;
    RoundScoring scoring_;
    GameOverSequence gameOver_;
    TrafficEventLoop events_{*this};
    engine::RoutineHandle eventLoopCoroutine;
};
