/*
 * Runs the round through idle, starting, playing and ending, with a Set method for entering a
 * state and an Update method for its frames. Score, events, game over and prompts are kept by
 * scoring_, events_, gameOver_ and flow_; this class ties them to the camera, conductor, interface
 * and spawner, whose handles are tested before use because a scene may lack them. A replay or a
 * continue first stops running routines and empties the road, then moves to the next state.
 * Traffic and menus reach the mode through lookups registered at static initialisation.
 */
#include "round/GameMode_Zorvik.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsReporter.h"
#include "core/PersistentData.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Trail.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "progression/GameCenterManager.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "round/GameModeManager.h"
#include "core/ConductorVO.h"
#include "round/Conductor_Static.h"
#include "round/SmoothCamera.h"
#include "round/SoundManager.h"
#include "round/TriggerCollectableRain.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/RushHour1.h"
#include "wardrobe/CustomizationPanel.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using engine::Vec2;
using engine::Vec3;

namespace {

// The flag is static and outlives the mode object, so without this reset a lock could carry over
// into the next run.
ENGINE_STATIC_RESET([] { GameMode_Zorvik::inputLocked = false; });

// The traffic finds the round through its own narrow interface.
const bool kLinkedToTraffic =
    (RoundLink::SetLookup([]() -> RoundLink* { return GameMode_Zorvik::Instance(); }), true);
// So do the menu shell, the jobs and the onboarding through theirs.
const bool kLinkedToProgression =
    (RoundControl::SetLookup([]() -> RoundControl* { return GameMode_Zorvik::Instance(); }), true);

// False also when there is no persistent data, which keeps idle touches and Play presses ignored
// until it exists.
bool IntroPlayed() {
    const Managers::PersistentData* p = Managers::PersistentData::Instance();
    return p && p->IntroPlayed();
}

// A sound that was not set is skipped quietly, so callers need no test.
void Play(const GameMode_Zorvik::SoundGroup& group) {
    if (group) group->Play();
}

}  // namespace

GameMode_Zorvik* GameMode_Zorvik::Instance() {
    return engine::Singleton<GameMode_Zorvik>::get();
}

// Null both without a mode and without a conductor, so one test covers the two cases.
Conductor_Static* GameMode_Zorvik::Conductor() {
    const GameMode_Zorvik* mode = Instance();
    return mode ? mode->GetStaticConductor() : nullptr;
}

Conductor_Static* GameMode_Zorvik::GetStaticConductor() const {
    return conductor.get();
}

void GameMode_Zorvik::onCreated() {
    engine::Singleton<GameMode_Zorvik>::claim(*this, engine::SingletonPolicy::KeepBoth);
}

// The delegates are static and outlive this object, so each add here needs its matching remove in
// onDisabled; otherwise an event would call a mode that is disabled or gone.
void GameMode_Zorvik::onEnabled() {
    Emergency::OnEmergencyStart.add(this, &GameMode_Zorvik::OnEmergencyStart);
    Emergency::OnEmergencyEnd.add(this, &GameMode_Zorvik::OnEmergencyEnd);
    RushHour1::OnRushHourStart.add(this, &GameMode_Zorvik::OnRushHourStart);
    RushHour1::OnRushHourEnd.add(this, &GameMode_Zorvik::OnRushHourEnd);
    CustomizationPanel::CustomizationScreenExitDelegate.add(this, &GameMode_Zorvik::ClearRoad);
}

void GameMode_Zorvik::onDisabled() {
    Emergency::OnEmergencyStart.remove(this, &GameMode_Zorvik::OnEmergencyStart);
    Emergency::OnEmergencyEnd.remove(this, &GameMode_Zorvik::OnEmergencyEnd);
    RushHour1::OnRushHourStart.remove(this, &GameMode_Zorvik::OnRushHourStart);
    RushHour1::OnRushHourEnd.remove(this, &GameMode_Zorvik::OnRushHourEnd);
    CustomizationPanel::CustomizationScreenExitDelegate.remove(this, &GameMode_Zorvik::ClearRoad);
}

// The ending counts too: cars go on driving while the game over plays. In idle they stand.
bool GameMode_Zorvik::AllowVehicleMovement() {
    return gameState == GameState::GS_START || gameState == GameState::GS_PLAYING ||
           gameState == GameState::GS_ENDING;
}

bool GameMode_Zorvik::IsPreFirstGame() const {
    return OnboardingManager::IsPreFirstGame();
}

PatienceSetting GameMode_Zorvik::GetPatienceSetting() const {
    return SettingsMenu::GetPatienceSetting();
}

StopCarsSetting GameMode_Zorvik::GetStopCarsSetting() const {
    return SettingsMenu::GetStopCarsSetting();
}

// Drops just coins, and just in test mode; other templates still appear.
bool GameMode_Zorvik::SkipsDrop(const engine::SceneObject& templ) const {
    return BriskoTools::GameModeManager::IsTestMode() && templ.get<CoinObject>() != nullptr;
}

bool GameMode_Zorvik::RagdollsOn() const {
    return SettingsMenu::RAGDOLL_SETTING;
}

engine::ui::Sprite GameMode_Zorvik::RandomCachedPhoto() const {
    return GameCenterManager::GetRandomCachedPhoto();
}

// The hit may be a child of the pick-up, so the parents are searched and the object that carries
// the CollectableObject is returned, or nullptr.
engine::SceneObject* GameMode_Zorvik::PickUpOf(engine::SceneObject& hit) const {
    CollectableObject* pickUp = hit.findInParents<CollectableObject>();
    return pickUp ? &pickUp->object() : nullptr;
}

void GameMode_Zorvik::OnTutorialCarSpawned(Car& car) {
    flow_.SetTutorialCar(car);
}

void GameMode_Zorvik::OnVehicleSpawned() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->UpdateAmbience();
}

void GameMode_Zorvik::PlayConductorMood(bool happy) {
    ConductorVO::Play(happy ? ConductorVO::Line::happy : ConductorVO::Line::sad);
}

void GameMode_Zorvik::OnHardCarHit() {
    ConductorVO::Play(ConductorVO::Line::hit);
}

// ---- Idle and start --------------------------------------------------------------------------------

void GameMode_Zorvik::OnStart() {
    if (UI* ui = gameUI.get()) ui->OnStart();
    DestroyAllTrails();
    scoring_.Reset();
    gameOver_.Reset();
    // Read before SetIdle. GS_ENDING here means Play was pressed on the game over (see
    // PlayWasPressed), so the round goes straight on to GS_START; a first start stays in idle.
    const GameState previous = gameState;
    SetIdle();
    if (previous == GameState::GS_ENDING) SetGameState(GameState::GS_START);
    // Without the start-up's logo and update panel the game is interactive as soon as the scene runs.
    // A scene loaded again runs its one-time start too.
    if (!deferPreFirstUpdate) PreFirstUpdate();
}

// Must stand being run twice in a row: OnStart has already reset the score and the game over when
// SetIdle gets here.
void GameMode_Zorvik::ResetRoundFlags() {
    scoring_.Reset();
    gameOver_.Reset();
    _delayEmergencyLane = false;
    events_.ResetEventTimers();
}

// The game over lets go of its ragdoll first, because ResetRagdoll then removes it. Only after
// that is the conductor back at his post to face the camera.
void GameMode_Zorvik::ResetConductor() {
    gameOver_.ForgetConductorRagdoll();
    if (Conductor_Static* c = conductor.get()) {
        c->ResetRagdoll();
        c->LookAtCamera();
    }
}

void GameMode_Zorvik::SetIdle() {
    if (SmoothCamera* cam = camera.get()) cam->EnableGameplayCameraMask();
    if (UI* ui = gameUI.get()) ui->OnSetIdle();
    if (VehicleManager* registry = VehicleManager::Instance()) registry->ResetVehicleArray();
    // Works from the roads' own lists, so emptying the registry just before does not hide any car
    // from it.
    DeleteAllCars();
    ResetConductor();
    ResetRoundFlags();
    // Raised on entering idle, not when play begins. By now the road is cleared and the round's
    // flags are reset, but the difficulty and flow_ are not yet.
    onGameStartDelegate.raise();
    if (SpawnManager* spawner = spawnManager.get()) spawner->ResetDifficulty();
    flow_.ResetForIdle();
}

// Until the intro has played, neither the interface nor touches are served.
void GameMode_Zorvik::UpdateIdle() {
    if (!IntroPlayed()) return;
    if (UI* ui = gameUI.get()) ui->OnUpdateState(*this);
    TouchPointing();
}

// From idle the round starts, from the game over it is replayed; in other states, or in idle
// before the intro has played, the press is just logged.
void GameMode_Zorvik::PlayWasPressed() {
    engine::Log::info("Play Was Pressed.");
    if (gameState == GameState::GS_IDLE && IntroPlayed()) {
        SetGameState(GameState::GS_START);
    } else if (gameState == GameState::GS_ENDING) {
        // Routines left from the game over, such as its delayed camera, would otherwise reach into
        // the new round. The event loop stops here as well.
        stopAllRoutines();
        OnStart();
        ConductorVO::Play(ConductorVO::Line::game_start);
    }
}

// Unlike PlayWasPressed this does not ask for the intro, and it leaves a game over alone.
void GameMode_Zorvik::StartRound() {
    if (gameState == GameState::GS_IDLE) SetGameState(GameState::GS_START);
}

UI* GameMode_Zorvik::MenuShell() const {
    return gameUI.get();
}

void GameMode_Zorvik::SetStarting() {
    MenuBanners::TransitionOut(false);
    if (VehicleManager* registry = VehicleManager::Instance()) registry->ResetVehicleArray();
    if (UI* ui = gameUI.get()) ui->OnSetStarting();
    // In a new player's very first game the start sound is held back here; PlayGameStartSound can
    // play it on request.
    const bool newPlayersFirst = OnboardingManager::IsPreFirstGame() &&
                                 OnboardingManager::CurrentState() == OnboardingState::OS_0_ForcedCoins;
    if (!newPlayersFirst) Play(gameStartSFX);
    flow_.BeginPrompt();
    gameOver_.DisallowTapCoinPrompt();
    if (SpawnManager* spawner = spawnManager.get()) spawner->SpawnInitialCar();
    // Comes after the first car has been spawned, so the tutorial starts with a car on its way.
    flow_.BeginTutorial(*this, OnboardingManager::ShouldPlayTutorialSequence());
    if (Conductor_Static* c = conductor.get()) c->OnGameStart();
}

void GameMode_Zorvik::UpdateStarting() {
    // A live car was tapped in an earlier frame.
    if (!flow_.ShowTapCarPrompt()) SetGameState(GameState::GS_PLAYING);
    // These still run in the frame that moves on to GS_PLAYING, so a touch in that frame is not
    // lost.
    if (UI* ui = gameUI.get()) ui->OnUpdateState(*this);
    flow_.TapPrompt(*this);
    TouchPointing();
}

void GameMode_Zorvik::SpawnInitialCar() {
    if (SpawnManager* spawner = spawnManager.get()) spawner->SpawnInitialCar();
}

void GameMode_Zorvik::PreFirstUpdate() {
    // Once per scene: the ambience and the menu must not start twice.
    if (_preFirstUpdateRan) return;
    // Set before the calls below, so that one of them leading back here would return at once.
    _preFirstUpdateRan = true;
    if (engine::PostEffects* post = _postProcessVolume.get()) {
        post->setAmbientOcclusion(false);
        post->setColorGrading(true);
    }
    Managers::PersistentData::OnPreFirstUpdate();
    if (UI* ui = gameUI.get()) ui->OnPreFirstUpdate();
    OnboardingManager::OnPreFirstUpdate();
    SoundManager::OnPreFirstUpdate();
}

void GameMode_Zorvik::PlayGameStartSound() const {
    Play(gameStartSFX);
}

// ---- Play ------------------------------------------------------------------------------------------

void GameMode_Zorvik::SetPlaying() {
    // Entered from GS_START and again after ForceContinue, so nothing here may reset the score.
    AnalyticsReporter::OnRoundPlaying();
    scoring_.ForgetNearMiss();
    if (Conductor_Static* c = conductor.get()) c->LookAtCamera();
    if (SmoothCamera* cam = camera.get()) cam->ResetView();
    // Reaches the coins in the scene at this moment; coins dropped later keep their own setting.
    for (CoinObject* coin : engine::Scene::findAll<CoinObject>()) coin->containEnabled = false;
    if (UI* ui = gameUI.get()) ui->OnSetPlaying();
    // During the tutorial no events start by themselves. Its one emergency comes through
    // TryTriggerTutorialEmergency.
    if (!IsMidTutorial()) StartEventLoopIfIdle();
    if (TriggerCollectableRain* rain = coinRainEvent.get()) rain->OnGameStart();
}

void GameMode_Zorvik::UpdatePlaying() {
    AnalyticsReporter::OnRoundFrame(engine::Time::delta());
    // The rest of this method still runs in the frame that ends the round.
    if (gameOver_.EndCondition()) SetGameState(GameState::GS_ENDING);
    // A time-out holds back new cars, while events, touches and the interface carry on.
    if (!timedOut)
        if (SpawnManager* spawner = spawnManager.get()) spawner->UpdateSpawning();
    events_.UpdateCurrentEvent();
    UpdateNearMissCamera();
    TouchPointing();
    if (UI* ui = gameUI.get()) ui->OnUpdateState(*this);
    if (IsMidTutorial() && flow_.TutorialStage() <= 2) flow_.TapPrompt(*this);
}

void GameMode_Zorvik::TryTriggerTutorialEmergency() {
    if (flow_.TryTriggerTutorialEmergency()) StartTutorialEmergency();
}

// A running loop is left alone, so entering play twice cannot set two loops going side by side.
void GameMode_Zorvik::StartEventLoopIfIdle() {
    if (!eventLoopCoroutine.running()) eventLoopCoroutine = startRoutine(EventLoop());
}

void GameMode_Zorvik::StopEventLoop() {
    if (eventLoopCoroutine) stopRoutine(eventLoopCoroutine);
    // With an empty handle StartEventLoopIfIdle can start afresh.
    eventLoopCoroutine = engine::RoutineHandle();
    events_.ResetEventTimers();
    // The looping sound has an object of its own, which has to be destroyed as well as stopped.
    if (engine::SoundPlayer* loop = eventLoopSFX.get()) {
        loop->stop();
        engine::destroy(loop->object());
    }
}

// The steps belong to events_, but the routine is started on this component, so the mode's
// stopAllRoutines ends it too.
engine::Routine GameMode_Zorvik::EventLoop() {
    return events_.EventLoop();
}

// ---- Scoring ---------------------------------------------------------------------------------------

void GameMode_Zorvik::IncrementScore(int amt, Car* car) {
    // The interface and the spawner hear of the score only if scoring_ reports a change; the
    // tutorial step below runs either way.
    if (scoring_.IncrementScore(*this, amt, car)) {
        const int rounded = GetScore();
        if (UI* ui = gameUI.get()) ui->OnScoreChange(rounded);
        if (SpawnManager* spawner = spawnManager.get()) spawner->OnScoreChanged(rounded);
    }
    // The tutorial moves on with every scored car: one, two, then done.
    if (IsMidTutorial() && flow_.TutorialStage() <= 2) {
        RoundFlow::HideTapIndicator(*this);
        // The stage is the score itself. At 3 it passes the limit of 2, and both this branch and
        // the tap prompt in UpdatePlaying stop.
        SetTutorialStage(GetScore());
    }
}

// ---- Cars on the road ------------------------------------------------------------------------------

void GameMode_Zorvik::DeleteAllCars() {
    // Covers the cars still listed on a road. One that RemoveCarFromPlay has queued is off these
    // lists and is left to the registry.
    const auto* group = crossroad.get();
    if (!group) return;
    for (const auto& r : group->roads) {
        Zorvik_Road* road = r.get();
        if (!road) continue;
        // Entries whose car is already gone are only dropped.
        for (const auto& entry : road->cars_on_road)
            if (BriskoCar_Root* car = entry.get()) engine::destroy(car->object());
        road->cars_on_road = {};
    }
}

// Takes the car off every road at once, so DeleteAllCars and TriggerAllRemainingCars no longer
// meet it, and then leaves the object to the registry. Without a registry the car is unlisted but
// not destroyed.
void GameMode_Zorvik::RemoveCarFromPlay(Car* removalCar, bool instantly) {
    if (!removalCar) return;
    const engine::Handle<Car> key(removalCar);
    if (const auto* group = crossroad.get())
        for (const auto& r : group->roads)
            if (Zorvik_Road* road = r.get()) std::erase(road->cars_on_road, key);
    VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return;
    // A queued car's object still exists after this call, so code further up may go on using it;
    // an immediate removal gives no such promise.
    if (instantly) {
        registry->RemoveCarImmediately(removalCar);
    } else {
        registry->deletion_queue.emplace_back(removalCar->object());
    }
}

void GameMode_Zorvik::TriggerAllRemainingCars() {
    const auto* group = crossroad.get();
    if (!group) return;
    for (const auto& r : group->roads) {
        const Zorvik_Road* road = r.get();
        if (!road) continue;
        // A copy: a release may change the list later, never during this walk.
        const auto cars = road->cars_on_road;
        for (const auto& entry : cars)
            if (BriskoCar_Root* car = entry.get())
                if (Zorvik_InputController* driver = car->Driver()) driver->ForceEngineStart(false, true);
    }
}

// Inactive trails are included, or a hidden one could show up in the next round. The trail
// component goes, its object stays.
void GameMode_Zorvik::DestroyAllTrails() {
    for (engine::Trail* trail : engine::Scene::findAll<engine::Trail>(engine::Inactive::Include))
        engine::destroy(*trail);
}

void GameMode_Zorvik::OnRestart() {
    // Delayed calls are dropped first, so none of them fires into the idle state.
    cancelCalls();
    DeleteAllCars();
    SetGameState(GameState::GS_IDLE);
}

// Resumes the round after a game over, refused once gameOver_ reports a continue. It repeats much
// of SetIdle's clearing but leaves scoring_ alone, so a player who crashed at 12 goes on from 12.
void GameMode_Zorvik::ForceContinue() {
    if (gameOver_.HasContinued()) return;
    engine::Log::info("Force Continue");
    // Ends the event loop along with the game over's routines; SetPlaying starts it again.
    stopAllRoutines();
    if (UI* ui = gameUI.get()) {
        ui->DismissMenuItems(true);
        ui->ShowGameItems();
        ui->DismissGameOverUI();
    }
    // Continue takes the place of Reset here, since the round must remember that its continue is
    // spent.
    gameOver_.Continue();
    _delayEmergencyLane = false;
    events_.ResetEventTimers();
    if (SmoothCamera* cam = camera.get()) cam->EnableGameplayCameraMask();
    if (VehicleManager* registry = VehicleManager::Instance()) registry->ResetVehicleArray();
    DeleteAllCars();
    DestroyAllTrails();
    ResetConductor();
    // Waves only after ResetConductor has shown him again at his post.
    if (Conductor_Static* c = conductor.get()) c->Wave();
    Play(continueSFX);
    ConductorVO::Play(ConductorVO::Line::continued);
    SetGameState(GameState::GS_PLAYING);
    // The road has just been emptied, so a car is asked for at once instead of waiting for the
    // spawner's next turn.
    if (SpawnManager* spawner = spawnManager.get()) spawner->OnForceSpawnCar();
}

// Called when the customisation screen closes. Outside the game over it does nothing, so a road in
// play is not wiped; the state and score stay as they are.
void GameMode_Zorvik::ClearRoad() {
    if (gameState != GameState::GS_ENDING) return;
    engine::Log::info("Force Clearing Road");
    // Comes before the clearing, so that no new car rolls onto the emptied road.
    gameOver_.StopSpawningDuringEnd();
    if (VehicleManager* registry = VehicleManager::Instance()) registry->ResetVehicleArray();
    DeleteAllCars();
    DestroyAllTrails();
    ResetConductor();
}

// ---- Game over -------------------------------------------------------------------------------------

void GameMode_Zorvik::CheckEndCondition() {
    // The same test as in UpdatePlaying, for callers that cannot wait for the next frame.
    if (gameOver_.EndCondition()) SetGameState(GameState::GS_ENDING);
}

void GameMode_Zorvik::SetEnding() {
    gameOver_.Begin(*this);
}

// Just the duration is used; both flags are ignored.
engine::Routine GameMode_Zorvik::DelayGameOverCamera(bool, float duration, bool) {
    return gameOver_.DelayGameOverCamera(duration);
}

void GameMode_Zorvik::UpdateEnding() {
    gameOver_.Update(*this);
    GameMode_Base::UpdateEnding();
}

// With animationOnly the conductor performs but the traffic is untouched. Otherwise UpdatePlaying
// stops spawning and the event's looping sound is removed, though the event loop itself keeps
// running.
void GameMode_Zorvik::OnTimeOutStart(bool animationOnly) {
    if (Conductor_Static* c = conductor.get()) c->TriggerMusicAnimation(true);
    if (animationOnly) return;
    timedOut = true;
    if (engine::SoundPlayer* loop = eventLoopSFX.get()) {
        loop->stop();
        engine::destroy(loop->object());
    }
}

// Needs the same flag as the start: a full time-out ended with animationOnly would leave timedOut
// set and no more cars would spawn.
void GameMode_Zorvik::OnTimeOutEnd(bool animationOnly) {
    if (Conductor_Static* c = conductor.get()) c->TriggerMusicAnimation(false);
    if (!animationOnly) timedOut = false;
}

// The amounts do not matter; the game over is just told that coins came in.
void GameMode_Zorvik::OnAddCoin(int, int) {
    gameOver_.OnAddCoin(*this);
}

// ---- The boot sequence's stage directions ----------------------------------------------------------

void GameMode_Zorvik::FrameCamera(const Vec3& pos, float zoomMulti, float speedMulti) {
    if (SmoothCamera* cam = camera.get()) cam->SetViewWorldPosition(pos, zoomMulti, speedMulti);
}

void GameMode_Zorvik::ZoomCamera(float targetSizeMultiplier, float duration) {
    if (SmoothCamera* cam = camera.get()) cam->TriggerLinearZoom(targetSizeMultiplier, duration);
}

void GameMode_Zorvik::ConductorWave() {
    if (Conductor_Static* c = conductor.get()) c->Wave();
}

void GameMode_Zorvik::ConductorLookAtCamera() {
    if (Conductor_Static* c = conductor.get()) c->LookAtCamera();
}

void GameMode_Zorvik::ConductorResetEyes() {
    if (Conductor_Static* c = conductor.get()) c->ResetEyes();
}

void GameMode_Zorvik::ConductorAllowIdle(bool allow) {
    if (Conductor_Static* c = conductor.get()) c->_allowIdleAnim = allow;
}

// Uses his own position and no force, so he drops where he stands. ConductorResetRagdoll brings
// him back.
void GameMode_Zorvik::ConductorRagdoll() {
    if (Conductor_Static* c = conductor.get()) c->TriggerRagdoll(c->transform().position(), 0.0f);
}

void GameMode_Zorvik::ConductorResetRagdoll() {
    if (Conductor_Static* c = conductor.get()) c->ResetRagdoll();
}

// Looks at the object itself, not at its parents as PickUpOf does, so it must be given the
// pick-up's own object; others are left unchanged.
void GameMode_Zorvik::MakeDud(engine::SceneObject& pickup) {
    if (auto* c = pickup.get<CollectableObject>()) c->isDud = true;
}
