#include "round/GameMode_Zorvik.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "core/AnalyticsReporter.h"
#include "core/EventManager.h"
#include "core/Extensions.h"
#include "core/PersistentData.h"
#include "core/SaveManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/math/FloatText.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Trail.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "progression/AdInterstitial.h"
#include "progression/GameCenterManager.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "round/CoinObject.h"
#include "round/ConductorVO.h"
#include "round/Conductor_Static.h"
#include "round/GameModeManager.h"
#include "round/RagdollController_Conductor.h"
#include "round/SmoothCamera.h"
#include "round/SoundManager.h"
#include "round/TriggerCollectableRain.h"
#include "round/TapPromptLabel.h"
#include "round/UIEffectHandler.h"
#include "round/WorldTimeManager.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/RushHour1.h"
#include "wardrobe/CostumeSkillManager.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;
using engine::Vec2;
using engine::Vec3;
using CST = CostumeSkillType;

namespace {

ENGINE_STATIC_RESET([] { GameMode_Zorvik::inputLocked = false; });

const Vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr const char* kBestScoreKey = "Zrv_BestScore";
constexpr const char* kTotalScoreKey = "Zrv_TotalScore";

float Skill(CST type) {
    return CostumeSkillManager::GetEquippedMultiplier(type);
}

Zorvik_InputController* DriverOf(const BriskoCar_Root& car) {
    auto* c = car.inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

bool IntroPlayed() {
    const Managers::PersistentData* p = Managers::PersistentData::Instance();
    return p && p->IntroPlayed();
}

void Play(const GameMode_Zorvik::SoundGroup& group) {
    if (group) group->Play();
}

}  // namespace

GameMode_Zorvik* GameMode_Zorvik::_Instance() {
    return engine::Singleton<GameMode_Zorvik>::get();
}

Conductor_Static* GameMode_Zorvik::Conductor() {
    const GameMode_Zorvik* mode = _Instance();
    return mode ? mode->GetStaticConductor() : nullptr;
}

Conductor_Static* GameMode_Zorvik::GetStaticConductor() const {
    return conductor.get();
}

void GameMode_Zorvik::onCreated() {
    engine::Singleton<GameMode_Zorvik>::claim(*this, engine::SingletonPolicy::KeepBoth);
}

void GameMode_Zorvik::onEnabled() {
    Emergency::OnEmergencyStart.add(this, &GameMode_Zorvik::OnEmergencyStart);
    Emergency::OnEmergencyEnd.add(this, &GameMode_Zorvik::OnEmergencyEnd);
    RushHour1::OnRushHourStart.add(this, &GameMode_Zorvik::OnRushHourStart);
    RushHour1::OnRushHourEnd.add(this, &GameMode_Zorvik::OnRushHourEnd);
}

void GameMode_Zorvik::onDisabled() {
    Emergency::OnEmergencyStart.remove(this, &GameMode_Zorvik::OnEmergencyStart);
    Emergency::OnEmergencyEnd.remove(this, &GameMode_Zorvik::OnEmergencyEnd);
    RushHour1::OnRushHourStart.remove(this, &GameMode_Zorvik::OnRushHourStart);
    RushHour1::OnRushHourEnd.remove(this, &GameMode_Zorvik::OnRushHourEnd);
}

void GameMode_Zorvik::OnAnyStateChange() {
    if (onGameStateChange.hasListeners()) onGameStateChange.raise();
}

bool GameMode_Zorvik::AllowVehicleMovement() {
    return gameState == GameState::GS_START || gameState == GameState::GS_PLAYING ||
           gameState == GameState::GS_ENDING;
}

// ---- Idle and start --------------------------------------------------------------------------------

void GameMode_Zorvik::OnStart() {
    if (UI* ui = gameUI.get()) ui->OnStart();
    DestroyAllTrails();
    _gameScore = 0.0f;
    _endCondition = false;
    _hasContinued = false;
    const GameState previous = gameState;
    SetIdle();
    if (previous == GameState::GS_ENDING) SetGameState(GameState::GS_START);
    // Nothing plays a start-up intro or an update panel before the first round, so the game is
    // interactive as soon as the scene runs.
    if (!IntroPlayed()) PreFirstUpdate();
}

void GameMode_Zorvik::ResetRoundFlags() {
    _gameScore = 0.0f;
    _endCondition = false;
    _hasContinued = false;
    doGameOverCam = false;
    spawnCarsDuringEnd = false;
    _delayEmergencyLane = false;
    eventLoop->ResetEventTimers();
    gameOverCarTransform.reset();
    otherGameOverCarTransform.reset();
}

void GameMode_Zorvik::SetIdle() {
    if (SmoothCamera* cam = camera.get()) cam->ResetCullingMask();
    if (UI* ui = gameUI.get()) ui->OnSetIdle();
    if (VehicleManager* registry = VehicleManager::instance()) registry->ResetVehicleArray();
    DeleteAllCars();
    _conductorRagdoll.reset();
    if (Conductor_Static* c = conductor.get()) {
        c->ResetRagdoll();
        c->LookAtCamera();
    }
    ResetRoundFlags();
    onGameStartDelegate.raise();
    if (SpawnManager* spawner = spawnManager.get()) spawner->ResetDifficulty();
    _tutorialRoundEnding = false;
}

void GameMode_Zorvik::UpdateIdle() {
    if (!IntroPlayed()) return;
    if (UI* ui = gameUI.get()) ui->OnUpdateState();
    TouchPointing();
}

void GameMode_Zorvik::PlayWasPressed() {
    engine::Log::info("Play Was Pressed.");
    if (gameState == GameState::GS_IDLE && IntroPlayed()) {
        SetGameState(GameState::GS_START);
    } else if (gameState == GameState::GS_ENDING) {
        stopAllRoutines();
        OnStart();
        ConductorVO::Play(ConductorVO::Line::game_start);
    }
}

void GameMode_Zorvik::SetStarting() {
    MenuBanners::TransitionOut(false);
    if (VehicleManager* registry = VehicleManager::instance()) registry->ResetVehicleArray();
    if (UI* ui = gameUI.get()) ui->OnSetStarting();
    const bool newPlayersFirst = OnboardingManager::IsPreFirstGame() &&
                                 OnboardingManager::CurrentState() == OnboardingState::OS_0_ForcedCoins;
    if (!newPlayersFirst) Play(gameStartSFX);
    _showTapCarPrompt = true;
    _allowTapCoinPrompt = false;
    _hasTriggeredTapPrompt = false;
    if (SpawnManager* spawner = spawnManager.get()) spawner->SpawnInitialCar();
    _doTutorialIntro = OnboardingManager::ShouldPlayTutorialSequence();
    if (_doTutorialIntro) SetTutorialStage(0);
    if (Conductor_Static* c = conductor.get()) c->OnGameStart();
}

void GameMode_Zorvik::UpdateStarting() {
    // A live car was tapped in an earlier frame.
    if (!_showTapCarPrompt) SetGameState(GameState::GS_PLAYING);
    if (UI* ui = gameUI.get()) ui->OnUpdateState();
    TapPrompt();
    TouchPointing();
}

void GameMode_Zorvik::SpawnInitialCar() {
    if (SpawnManager* spawner = spawnManager.get()) spawner->SpawnInitialCar();
}

void GameMode_Zorvik::PreFirstUpdate() {
    if (engine::PostEffects* post = _postProcessVolume.get()) {
        post->setAmbientOcclusion(false);
        post->setColorGrading(true);
    }
    Managers::PersistentData::OnPreFirstUpdate();
    if (UI* ui = gameUI.get()) ui->OnPreFirstUpdate();
    OnboardingManager::OnPreFirstUpdate();
    SoundManager::OnPreFirstUpdate();
}

// ---- Tap prompt ------------------------------------------------------------------------------------

bool GameMode_Zorvik::TapPromptShows(const Car& car, const Zorvik_InputController* driver) const {
    if (!driver) return false;
    // At stage 2 the lesson is stopping a driving car.
    if (IsMidTutorial() && _tutorialStage == 2)
        return driver->was_triggered_by_player && !driver->was_stopped_by_player && !driver->IsExiting() &&
               car.IsAlive();
    return !driver->can_move && !driver->approachingCrossroad;
}

void GameMode_Zorvik::TapPrompt() {
    const Car* car = _tutorialCar.get();
    if (!_showTapCarPrompt || !car) return;
    const Zorvik_InputController* driver = DriverOf(*car);
    const bool show = TapPromptShows(*car, driver);
    UI* ui = gameUI.get();
    TapPromptLabel* indicator = ui ? ui->TapIndicator() : nullptr;
    if (show && driver && car->IsAlive()) {
        if (indicator) {
            indicator->SetWorldPosition(car->transform().position() + 2.0f * kUp);
            indicator->Show();
        }
        if (!_hasTriggeredTapPrompt) {
            if (ui) ui->OnShowTutorialTap();
            _hasTriggeredTapPrompt = true;
        }
    }
    if ((!show || !car->IsAlive()) && indicator && indicator->IsShown()) indicator->Hide();
}

void GameMode_Zorvik::HideTapIndicator() {
    UI* ui = gameUI.get();
    TapPromptLabel* indicator = ui ? ui->TapIndicator() : nullptr;
    if (indicator && indicator->IsShown()) indicator->Hide();
}

// ---- Play ------------------------------------------------------------------------------------------

void GameMode_Zorvik::SetPlaying() {
    AnalyticsReporter::OnRoundPlaying();
    first.reset();
    second.reset();
    shouldZoom = false;
    if (Conductor_Static* c = conductor.get()) c->LookAtCamera();
    if (SmoothCamera* cam = camera.get()) cam->ResetView();
    for (CoinObject* coin : engine::Scene::findAll<CoinObject>()) coin->containEnabled = false;
    if (UI* ui = gameUI.get()) ui->OnSetPlaying();
    if (!IsMidTutorial() && !eventLoopCoroutine.running()) StartEventLoop();
    if (TriggerCollectableRain* rain = coinRainEvent.get()) rain->OnGameStart();
}

void GameMode_Zorvik::UpdatePlaying() {
    AnalyticsReporter::OnRoundFrame(engine::Time::delta());
    if (_endCondition) SetGameState(GameState::GS_ENDING);
    if (!timedOut)
        if (SpawnManager* spawner = spawnManager.get()) spawner->UpdateSpawning();
    eventLoop->UpdateCurrentEvent();
    UpdateNearMissCamera();
    TouchPointing();
    if (UI* ui = gameUI.get()) ui->OnUpdateState();
    if (IsMidTutorial() && _tutorialStage <= 2) TapPrompt();
}

void GameMode_Zorvik::SetTutorialStage(int stage) {
    _tutorialStage = stage;
    SpawnManager* spawner = spawnManager.get();
    switch (stage) {
        case 0:
            engine::Log::info("First Stage");
            break;
        case 1:
        case 2:
            engine::Log::info(stage == 1 ? "Second Stage - Turner" : "Fourth Stage - Event + Straight");
            if (spawner) spawner->SpawnTutorialCar(stage);
            _showTapCarPrompt = true;
            _allowTapCoinPrompt = false;
            _hasTriggeredTapPrompt = true;
            if (stage == 2) _awaitingForcedTutorialEmergency = true;
            ConductorVO::Play(stage == 1 ? ConductorVO::Line::chuffed : ConductorVO::Line::happy);
            break;
        case 3:
            OnboardingManager::SetHasPlayedTutorialSequence();
            _doTutorialIntro = false;
            ConductorVO::Play(ConductorVO::Line::congrats);
            Play(gameStartSFX);
            engine::Log::info("Tutorial Finished.");
            if (!eventLoopCoroutine.running()) StartEventLoop();
            break;
        default:
            break;
    }
}

void GameMode_Zorvik::TryTriggerTutorialEmergency() {
    if (_tutorialStage != 2 || !_awaitingForcedTutorialEmergency) return;
    _awaitingForcedTutorialEmergency = false;
    StartTutorialEmergency();
}

void GameMode_Zorvik::StartEventLoop() {
    eventLoopCoroutine = startRoutine(EventLoop());
}

engine::Routine GameMode_Zorvik::EventLoop() {
    return eventLoop->EventLoop();
}

// ---- Cars on the road ------------------------------------------------------------------------------

void GameMode_Zorvik::DeleteAllCars() {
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

void GameMode_Zorvik::RemoveCarFromPlay(Car* removalCar, bool instantly) {
    if (!removalCar) return;
    const engine::Handle<Car> key(removalCar);
    if (const auto* group = crossroad.get())
        for (const auto& r : group->roads)
            if (Zorvik_Road* road = r.get()) std::erase(road->cars_on_road, key);
    VehicleManager* registry = VehicleManager::instance();
    if (!registry) return;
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
                if (Zorvik_InputController* driver = DriverOf(*car)) driver->ForceEngineStart(false, true);
    }
}

void GameMode_Zorvik::DestroyAllTrails() {
    for (engine::Trail* trail : engine::Scene::findAll<engine::Trail>(engine::Inactive::Include))
        engine::destroy(*trail);
}

void GameMode_Zorvik::OnRestart() {
    cancelCalls();
    DeleteAllCars();
    SetGameState(GameState::GS_IDLE);
}

void GameMode_Zorvik::ForceContinue() {
    if (_hasContinued) return;
    engine::Log::info("Force Continue");
    stopAllRoutines();
    if (UI* ui = gameUI.get()) {
        ui->DismissMenuItems(true);
        ui->ShowGameItems();
        ui->DismissGameOverUI();
    }
    _endCondition = false;
    _hasContinued = true;
    doGameOverCam = false;
    spawnCarsDuringEnd = false;
    _delayEmergencyLane = false;
    eventLoop->ResetEventTimers();
    gameOverCarTransform.reset();
    otherGameOverCarTransform.reset();
    if (SmoothCamera* cam = camera.get()) cam->ResetCullingMask();
    if (VehicleManager* registry = VehicleManager::instance()) registry->ResetVehicleArray();
    DeleteAllCars();
    DestroyAllTrails();
    _conductorRagdoll.reset();
    if (Conductor_Static* c = conductor.get()) {
        c->ResetRagdoll();
        c->LookAtCamera();
        c->Wave();
    }
    Play(continueSFX);
    ConductorVO::Play(ConductorVO::Line::continued);
    SetGameState(GameState::GS_PLAYING);
    if (SpawnManager* spawner = spawnManager.get()) spawner->OnForceSpawnCar();
}

void GameMode_Zorvik::ClearRoad() {
    if (gameState != GameState::GS_ENDING) return;
    engine::Log::info("Force Clearing Road");
    spawnCarsDuringEnd = false;
    if (VehicleManager* registry = VehicleManager::instance()) registry->ResetVehicleArray();
    DeleteAllCars();
    DestroyAllTrails();
    _conductorRagdoll.reset();
    if (Conductor_Static* c = conductor.get()) {
        c->ResetRagdoll();
        c->LookAtCamera();
    }
}

// ---- Tap input -------------------------------------------------------------------------------------

bool GameMode_Zorvik::BeganInput(Vec2& pos) {
    const auto& touches = engine::Input::touches();
    const bool began = !touches.empty() && touches.front().phase == engine::TouchPhase::Began;
    pos = began ? touches.front().position : Vec2(0.0f);
    return began;
}

void GameMode_Zorvik::TouchPointing() {
    if (gameState == GameState::GS_NONE || inputLocked) return;
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    const engine::Touch& touch = touches.front();
    ScreenRayFeedback(touch.position, touch.phase == engine::TouchPhase::Began);
}

void GameMode_Zorvik::ScreenRayFeedback(const Vec2& screenPoint, bool freshTap) {
    Conductor_Static* c = conductor.get();
    const engine::Camera* cam = engine::Camera::main();
    if (c && c->enabled() && cam) {
        const engine::Ray ray = cam->screenRay(screenPoint);
        const auto hit = engine::Physics::raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                                  vehicleAndGroundLayerMask);
        if (hit) {
            if (BriskoCar_Root* car = BriskoTools::BriskoCar_Reference::Resolve(hit->object.get()))
                TapOnCar(*car, freshTap);
            c->TriggerPoint(hit->point, screenPoint, freshTap);
        }
    }
    CheckCollectableFeedback(screenPoint);
}

void GameMode_Zorvik::TapOnCar(Car& car, bool freshTap) {
    const engine::Handle<Car> alive(car);
    if (Zorvik_InputController* driver = DriverOf(car)) driver->DoSomething(freshTap);
    if (!alive || !car.IsAlive()) return;
    if (_showTapCarPrompt && !(IsMidTutorial() && _tutorialStage == 2)) {
        // The next starting step enters play.
        _showTapCarPrompt = false;
        HideTapIndicator();
    }
    if (!freshTap) return;
    if (auto* feedback = car.visualFeedback.get()) feedback->TriggerPulse(0.2f, 0.25f);
    if (auto* audio = car.audio.get()) audio->TriggerHorn();
    Play(uiTapSfx);
}

bool GameMode_Zorvik::CheckCollectableFeedback(const Vec2& screenPoint) {
    const engine::Camera* cam = engine::Camera::main();
    if (inputLocked || !cam) return false;
    const engine::Ray ray = cam->screenRay(screenPoint);
    for (const auto& hit : engine::Physics::raycastAll(
             ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit, collectableOnlyLayerMask))
        if (engine::SceneObject* obj = hit.object.get())
            if (auto* collectable = obj->get<CollectableObject>()) collectable->Collect(hit.point);
    return false;
}

// ---- Scoring ---------------------------------------------------------------------------------------

int GameMode_Zorvik::GetScore() const {
    return engine::math::roundHalfEven(_gameScore);
}

float GameMode_Zorvik::_GetScoreIncrementWithMultipliers(int baseAmount, Car* scoringCar) const {
    float x = static_cast<float>(baseAmount);
    if (!scoringCar) return x;
    if (timedOut) x *= Skill(CST::CST_TIMEOUT_SCORE_XMORE);
    const auto* feedback = scoringCar->visualFeedback.get();
    switch (feedback ? feedback->vehicleTypeFlag : VehicleTypeFlag::VTF_None) {
        case VehicleTypeFlag::VTF_RedCar:
            x *= Skill(CST::CST_CAR_SCORE_RED_XMORE);
            break;
        case VehicleTypeFlag::VTF_Lorry:
            x *= Skill(CST::CST_CAR_SCORE_LORRY_XMORE);
            break;
        case VehicleTypeFlag::VTF_BlueCar:
            x *= Skill(CST::CST_CAR_SCORE_BLUE_XMORE);
            break;
        default:
            break;
    }
    engine::Log::info(engine::text::format("[ GameMode_Zorvik ] Internal Score Incremented By {0}", x));
    return x;
}

void GameMode_Zorvik::IncrementScore(int amt, Car* car) {
    if (gameState == GameState::GS_PLAYING && !_endCondition) {
        _gameScore += _GetScoreIncrementWithMultipliers(amt, car);
        EventManager::Raise(EventManager::ScoreIncreaseEvent, std::any(car));
        const int rounded = GetScore();
        if (UI* ui = gameUI.get()) ui->OnScoreChange(rounded);
        if (SpawnManager* spawner = spawnManager.get()) spawner->OnScoreChanged(rounded);
    }
    // The tutorial moves on with every scored car: one, two, then done.
    if (IsMidTutorial() && _tutorialStage <= 2) {
        HideTapIndicator();
        SetTutorialStage(GetScore());
    }
}

void GameMode_Zorvik::DropPickUp(const engine::Handle<CollectableObject>& templ, const Vec3& pos,
                                 float spread, float lift) {
    engine::RandomSource& rng = engine::Random::shared();
    const float vx = rng.rangeF(-spread, spread);
    const float vz = rng.rangeF(-spread, spread);
    const Vec3 torque(static_cast<float>(rng.rangeI(-200, 200)), static_cast<float>(rng.rangeI(-200, 200)),
                      static_cast<float>(rng.rangeI(-200, 200)));
    CollectableObject* source = templ.get();
    if (!source) return;
    engine::SceneObject& copy =
        engine::Scene::instantiate(source->object(), pos + kUp, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = copy.get<engine::Body>()) {
        body->setVelocity(Vec3(vx, lift, vz));
        body->addTorque(torque);
    }
}

void GameMode_Zorvik::TriggerCollisionCoin(const Vec3& pos) {
    if (BriskoTools::GameModeManager::IsTestMode()) return;
    engine::RandomSource& rng = engine::Random::shared();
    const int count = rng.value01() < Skill(CST::CST_COIN_CHANCE_MORE) - 1.0f ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const bool gem = rng.value01() < Skill(CST::CST_GEM_CHANCE_MORE) * 0.02f;
        DropPickUp(gem ? gemObject : coinObject, pos, 3.0f, 15.0f);
    }
}

void GameMode_Zorvik::TriggerCollisionCandy(const Vec3& pos) {
    const bool gem = engine::Random::shared().value01() < Skill(CST::CST_GEM_CHANCE_MORE) * 0.02f;
    DropPickUp(gem ? gemObject : candyObject, pos, 1.5f, 5.0f);
}

void GameMode_Zorvik::SetLatestCarCollision(const Vec3& point, const engine::Contact* contact) {
    if (gameOverCarTransform.id() == 0 && contact) {
        gameOverCarTransform = contact->thisCollider ? &contact->thisCollider->object() : nullptr;
        otherGameOverCarTransform = contact->otherObject;
    }
    latestCollisionPos = point;
    UIEffectHandler::TriggerPulse(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    if (gameState == GameState::GS_ENDING) {
        // The pile-up's crashes drop coins only while the pick-up window is open.
        if (!canPickupObjectsDuringEnd || coinsSpawnedDuringGameOver >= kMaxGameOverCoins) return;
        coinsSpawnedDuringGameOver += 1;
    }
    TriggerCollisionCoin(point);
    if (engine::Random::shared().value01() < Skill(CST::CST_CRASHCOIN_CHANCE_MORE) - 1.0f) {
        TriggerCollisionCoin(point);
        coinsSpawnedDuringGameOver += 1;
    }
}

void GameMode_Zorvik::SetLatestCarCollision(Zorvik_InputController& inputController) {
    BriskoCar_Root* car = inputController.car_Root.get();
    if (!car) return;
    if (gameOverCarTransform.id() == 0) {
        gameOverCarTransform = car->object();
        otherGameOverCarTransform = car->object();
    }
    latestCollisionPos = car->transform().position();
}

// ---- Near misses -----------------------------------------------------------------------------------

void GameMode_Zorvik::SearchNearMissPair() {
    minimum_dist = kNearMissDistance;
    const VehicleManager* registry = VehicleManager::instance();
    if (!registry) return;
    auto crossing = [](const BriskoCar_Root* car, const Zorvik_InputController*& driver) {
        driver = car ? DriverOf(*car) : nullptr;
        return driver && driver->can_move && !driver->has_scored && driver->IsWithinCenter() &&
               !driver->nearMissed;
    };
    for (const auto& ha : registry->list) {
        BriskoCar_Root* a = ha.get();
        const Zorvik_InputController* da = nullptr;
        if (!crossing(a, da) || !a->IsAlive()) continue;
        for (const auto& hb : registry->list) {
            BriskoCar_Root* b = hb.get();
            const Zorvik_InputController* db = nullptr;
            if (b == a || !crossing(b, db)) continue;
            const float d = engine::math::distance(a->transform().position(), b->transform().position());
            const Zorvik_Road* ra = da->my_road.get();
            const Zorvik_Road* rb = db->my_road.get();
            if (d < minimum_dist && ra && rb && ra->direction != rb->direction) {
                minimum_dist = d;
                first = a;
                second = b;
                shouldZoom = true;
            }
        }
    }
}

void GameMode_Zorvik::UpdateNearMissCamera() {
    if (!shouldZoom) SearchNearMissPair();
    if (!shouldZoom) return;
    BriskoCar_Root* a = first.get();
    BriskoCar_Root* b = second.get();
    if (!a || !b) {
        shouldZoom = false;
        return;
    }
    // Rewarded once the two cars part.
    if (engine::math::distance(a->transform().position(), b->transform().position()) > minimum_dist)
        RewardNearMiss(*a, *b);
}

void GameMode_Zorvik::RewardNearMiss(Car& a, Car& b) {
    const float p = std::clamp(Skill(CST::CST_NEARMISSCOIN_CHANCE_MORE) - 1.0f, 0.0f, 1.0f);
    const int drops = engine::Random::shared().value01() < p ? 2 : 1;
    for (int i = 0; i < drops; ++i)
        TriggerCollisionCoin(Extensions::Center(a.transform().position(), b.transform().position()));
    if (Zorvik_InputController* da = DriverOf(a)) da->nearMissed = true;
    if (Zorvik_InputController* db = DriverOf(b)) db->nearMissed = true;
    Play(SFX_nearmiss_trigger);
    EventManager::Raise(EventManager::NearMissEvent, std::any(EventManager::CarPair(&a, &b)));
    first.reset();
    second.reset();
    shouldZoom = false;
}

// ---- Game over -------------------------------------------------------------------------------------

void GameMode_Zorvik::TriggerGameOver() {
    if (gameState != GameState::GS_ENDING) _endCondition = true;
}

void GameMode_Zorvik::CheckEndCondition() {
    if (_endCondition) SetGameState(GameState::GS_ENDING);
}

bool GameMode_Zorvik::PostScore(int newScore) {
    const std::int64_t best = SaveManager::GetInt64(kBestScoreKey, 0);
    // The float score counts: 10.5 against 10 is a new best, stored as 10.
    const bool newBest = _gameScore > static_cast<float>(best);
    // Best and total change together or not at all, each on the value in the file when it is
    // written: the best only rises, and the total saturates rather than wrap.
    if (newBest)
        SaveManager::Apply({engine::PreferenceWrite::atLeast(kBestScoreKey, newScore),
                            engine::PreferenceWrite::add(kTotalScoreKey, newScore)});
    else
        SaveManager::Apply({engine::PreferenceWrite::add(kTotalScoreKey, newScore)});
    GameCenterManager::PostScore(newScore);
    return newBest;
}

void GameMode_Zorvik::SetEnding() {
    if (TriggerCollectableRain* rain = coinRainEvent.get()) rain->OnGameEnd();
    const int newScore = GetScore();
    if (_doTutorialIntro) {
        OnboardingManager::SetHasPlayedTutorialSequence();
        _doTutorialIntro = false;
        _tutorialRoundEnding = true;
    }
    OnTimeOutEnd(false);
    EventManager::Raise(EventManager::GameCompleteEvent, std::any(static_cast<int32_t>(newScore)));
    HideTapIndicator();
    _showTapCarPrompt = false;
    _frameAfterGameOverCam = false;
    if (UI* ui = gameUI.get()) ui->OnSetEnding();
    TriggerAllRemainingCars();
    spawnCarsDuringEnd = true;
    coinsSpawnedDuringGameOver = 0;
    AnalyticsReporter::OnRoundEnded(newScore);
    const bool newBest = PostScore(newScore);
    TaskManager::OnGameOver(newScore);
    const auto* manager = BriskoTools::GameModeManager::Instance();
    const bool regional = manager && manager->buildOptions && manager->buildOptions->CN_VERSION();
    if (Conductor_Static* c = conductor.get(); c && !regional) {
        const engine::SceneObject* crash = gameOverCarTransform.get();
        const Vec3 at = crash ? crash->transform().position() : c->transform().position();
        _conductorRagdoll = c->TriggerRagdoll(at, engine::Random::shared().rangeF(200.0f, 230.0f));
    }
    if (eventLoopCoroutine) stopRoutine(eventLoopCoroutine);
    eventLoopCoroutine = engine::RoutineHandle();
    eventLoop->ResetEventTimers();
    if (engine::SoundPlayer* loop = eventLoopSFX.get()) {
        loop->stop();
        engine::destroy(loop->object());
    }
    Play(crashKOSFX);
    Play(slowMoSFX);
    if (SmoothCamera* cam = camera.get()) cam->ResetView();
    if (Conductor_Static* c = conductor.get()) c->OnGameover();
    if (VehicleManager* registry = VehicleManager::instance()) registry->OnGameOver();
    if (newScore > kContinueScore && !_hasContinued &&
        0.75f * static_cast<float>(GameCenterManager::GetTodaysBest()) < static_cast<float>(newScore) &&
        MenuBanners::CanInvokeContinueBanner())
        MenuBanners::ShowContinueBanner();
    if (WorldTimeManager* time = _worldTimeManager.get())
        time->TriggerSlowMotion(gameOverCamDuration, kSlowMotionScale);
    doGameOverCam = true;
    startRoutine("DelayGameOverCamera", DelayGameOverCamera(newBest, gameOverCamDuration, false));
    startRoutine("EndingUISequence", EndingUISequence(newBest, gameOverCamDuration));
    _allowTapCoinPrompt = false;
}

engine::Routine GameMode_Zorvik::DelayGameOverCamera(bool, float duration, bool) {
    if (RagdollController_Conductor* r = _conductorRagdoll.get()) r->ToggleMouthVisibility(true);
    doGameOverCam = true;
    co_await Extensions::WaitForRealSeconds(duration);
    doGameOverCam = false;
    _frameAfterGameOverCam = true;
    if (RagdollController_Conductor* r = _conductorRagdoll.get()) r->ToggleMouthVisibility(false);
}

engine::Routine GameMode_Zorvik::EndingUISequence(bool newBest, float delay) {
    canPickupObjectsDuringEnd = true;
    coinsSpawnedDuringGameOver = 0;
    if (UI* ui = gameUI.get()) ui->HideHeadline();
    UIEffectHandler::ResetColour(false, false);
    co_await Extensions::WaitForRealSeconds(delay);
    Play(gameEndSFX);
    if (UI* ui = gameUI.get()) {
        ui->ShowWalletCoins();
        ui->ShowGameOverUI(GetScore(), SaveManager::GetInt64(kBestScoreKey, 0), newBest);
    }
    co_await engine::wait::seconds(0.5f);
    if (AdInterstitial* ad = interstitial.get(); ad && ad->ShouldPlayAd()) ad->ShowAd();
    co_await engine::wait::seconds(2.0f);
    canPickupObjectsDuringEnd = false;
    coinsSpawnedDuringGameOver = kMaxGameOverCoins;
}

engine::Routine GameMode_Zorvik::SlowmoAfterSeconds(float time) {
    co_await engine::wait::seconds(time);
    if (WorldTimeManager* slow = _worldTimeManager.get())
        slow->TriggerSlowMotion(gameOverCamDuration, kSlowMotionScale);
}

void GameMode_Zorvik::UpdateEnding() {
    if (SmoothCamera* cam = camera.get()) {
        if (engine::SceneObject* crash = gameOverCarTransform.get(); doGameOverCam && crash) {
            cam->SetViewTransformRelativeToConductor(&crash->transform(), _conductorRagdoll.get(), 0.33f);
        } else if (_frameAfterGameOverCam) {
            cam->ResetView();
            _frameAfterGameOverCam = false;
        }
    }
    if (spawnCarsDuringEnd) {
        if (SpawnManager* spawner = spawnManager.get()) spawner->UpdateSpawning();
        // New cars join the pile-up.
        TriggerAllRemainingCars();
    }
    if (UI* ui = gameUI.get()) ui->OnUpdateState();
    TouchPointing();
    CoinTapPrompt();
    Vec2 began;
    if (_tutorialRoundEnding && !canPickupObjectsDuringEnd && BeganInput(began)) {
        engine::Log::info("Force play again (Tutorial)");
        PlayWasPressed();
    }
    GameMode_Base::UpdateEnding();
}

bool GameMode_Zorvik::IsGameplayInteractable() const {
    return gameState == GameState::GS_PLAYING ||
           (gameState == GameState::GS_ENDING && canPickupObjectsDuringEnd);
}

void GameMode_Zorvik::CoinTapPrompt() {
    UI* ui = gameUI.get();
    TapPromptLabel* indicator = ui ? ui->TapIndicator() : nullptr;
    if (!_allowTapCoinPrompt) {
        if (_coinToTap) {
            _coinToTap.reset();
            if (indicator) indicator->Hide();
        }
        return;
    }
    _timerCoinTapPrompt += engine::Time::unscaledDelta();
    if (_timerCoinTapPrompt > _timeBeforeCoinTapPrompt && !_coinToTap) {
        std::vector<CoinObject*> candidates;
        if (!_hadCoinToTap)
            for (CoinObject* coin : engine::Scene::findAll<CoinObject>())
                if (coin->IsWithinTapBound()) candidates.push_back(coin);
        if (_hadCoinToTap || candidates.empty()) {
            _hadCoinToTap = false;
            _timerCoinTapPrompt = 0.0f;
            if (indicator) indicator->Hide();
        } else {
            _coinToTap = candidates[static_cast<size_t>(
                engine::Random::shared().below(static_cast<int>(candidates.size())))];
            _hadCoinToTap = true;
        }
    }
    if (CoinObject* coin = _coinToTap.get()) {
        if (indicator) {
            indicator->SetWorldPosition(coin->transform().position() + Vec3(0.0f, 2.0f, 1.0f));
            indicator->Show();
        }
        if (!coin->IsWithinBounds()) _coinToTap.reset();
    }
}

void GameMode_Zorvik::AllowTapCoinPrompt() {
    if (gameState != GameState::GS_ENDING) return;
    _timerCoinTapPrompt = 0.0f;
    _coinToTap.reset();
    _allowTapCoinPrompt = true;
    _hadCoinToTap = false;
}

void GameMode_Zorvik::OnAddCoin(int, int) {
    if (gameState != GameState::GS_ENDING || !_allowTapCoinPrompt) return;
    _timerCoinTapPrompt = 0.0f;
    if (_coinToTap) {
        _coinToTap.reset();
        HideTapIndicator();
    }
}

void GameMode_Zorvik::OnHideBanners() {
    _allowTapCoinPrompt = false;
    _timerCoinTapPrompt = 0.0f;
    _coinToTap.reset();
    _hadCoinToTap = false;
    HideTapIndicator();
}
