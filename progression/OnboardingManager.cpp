#include "progression/OnboardingManager.h"

#include <algorithm>
#include <string>

#include "core/SaveManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/physics/Body.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "progression/AdInterstitial.h"
#include "progression/UI.h"
#include "round/CollectableObject.h"
#include "round/ConductorVO.h"
#include "round/Conductor_Static.h"
#include "round/GameModeManager.h"
#include "round/GameMode_Zorvik.h"
#include "round/SmoothCamera.h"
#include "traffic/dev/DevCarSpawner.h"
#include "wardrobe/Costume.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;

namespace {

const char* StageName(OnboardingState s) {
    switch (s) {
        case OnboardingState::OS_0_ForcedCoins:
            return "OS_0_ForcedCoins";
        case OnboardingState::OS_1_UnlockItems:
            return "OS_1_UnlockItems";
        case OnboardingState::OS_2_AdRewards:
            return "OS_2_AdRewards";
    }
    return "?";
}

GameMode_Zorvik* Mode() {
    return GameMode_Zorvik::_Instance();
}

Conductor_Static* TheConductor() {
    GameMode_Zorvik* m = Mode();
    return m ? m->conductor.get() : nullptr;
}

void DelayedMenuSetUp() {
    if (GameMode_Zorvik* m = Mode())
        if (UI* ui = m->gameUI.get()) ui->OnDelayedPreFirstUpdate();
}

}  // namespace

OnboardingManager* OnboardingManager::_Instance() {
    return engine::Singleton<OnboardingManager>::get();
}

bool OnboardingManager::CurrentStateAllowsFeature(OnboardingState os) {
    const OnboardingManager* m = _Instance();
    return m && m->_onboardingState == os;
}

void OnboardingManager::ProgressState(OnboardingState state) {
    OnboardingManager* m = _Instance();
    if (!m || m->_onboardingState != state) return;
    if (state == OnboardingState::OS_0_ForcedCoins)
        m->SetNewState(OnboardingState::OS_1_UnlockItems);
    else if (state == OnboardingState::OS_1_UnlockItems)
        m->SetNewState(OnboardingState::OS_2_AdRewards);
}

void OnboardingManager::SetNewState(OnboardingState newState) {
    engine::Log::info(std::string("[ Onboarding ] State changed to: ") + StageName(newState));
    _onboardingState = newState;
    _currentStage = static_cast<int>(newState);
    SaveManager::SetInt(kStageKey, _currentStage);
}

bool OnboardingManager::IsPreFirstGame() {
    OnboardingManager* m = _Instance();
    return m && m->_isFirstGame;
}

bool OnboardingManager::ShouldPlayTutorialSequence() {
    OnboardingManager* m = _Instance();
    return m && !m->_hasCompletedTutorialSequence;
}

void OnboardingManager::SetHasPlayedTutorialSequence() {
    OnboardingManager* m = _Instance();
    if (!m) return;
    m->_hasCompletedTutorialSequence = true;
    SaveManager::SetInt(kTutorialPlayedKey, 1);
}

OnboardingState OnboardingManager::CurrentState() {
    OnboardingManager* m = _Instance();
    return m ? m->_onboardingState : OnboardingState::OS_2_AdRewards;
}

int OnboardingManager::DayNumber(int year, int dayOfYear) {
    return std::stoi(std::to_string(year) + std::to_string(dayOfYear));
}

int OnboardingManager::TodayNumber() {
    const engine::DateTime now = engine::localNow();
    const std::int64_t day =
        (engine::toTicks(now.year, now.month, now.day) - engine::toTicks(now.year, 1, 1)) /
            engine::kTicksPerDay +
        1;
    return DayNumber(now.year, static_cast<int>(day));
}

void OnboardingManager::onCreated() {
    engine::Singleton<OnboardingManager>::claim(*this);
    _isFirstGame = true;
    int stage = BriskoTools::GameModeManager::IsTestMode() ? 2 : SaveManager::GetInt(kStageKey, 0);
    _CheckNewDay();
    if (stage > 2) engine::Log::info("[ Onboarding ] Using old onboarding, correcting.");
    stage = std::clamp(stage, 0, 2);
    _currentStage = stage;
    _onboardingState = static_cast<OnboardingState>(stage);
    _hasCompletedTutorialSequence = _onboardingState != OnboardingState::OS_0_ForcedCoins ||
                                    SaveManager::GetInt(kTutorialPlayedKey, 0) != 0;
    if (GameMode_Zorvik* m = Mode()) _camera = m->camera;
}

// The reset goes to the interstitials' one pacing state, which exists whether or not a placement does.
void OnboardingManager::_CheckNewDay() {
    const int stored = SaveManager::GetInt(kDayKey, 0);
    const int today = TodayNumber();
    SaveManager::SetInt(kDayKey, today);
    if (today != stored) AdInterstitial::ResetSessionCount();
}

void OnboardingManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &OnboardingManager::OnGameStateChange);
}

void OnboardingManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &OnboardingManager::OnGameStateChange);
}

void OnboardingManager::OnGameStateChange(GameState oldGS, GameState newGS) {
    if (oldGS != GameState::GS_START || newGS != GameState::GS_PLAYING || !_isFirstGame) return;
    if (GameMode_Zorvik* m = Mode())
        if (UI* ui = m->gameUI.get()) ui->TransitionTitleLogo(false);
    _isFirstGame = false;
}

void OnboardingManager::OnPreFirstUpdate() {
    OnboardingManager* m = _Instance();
    const GameMode_Zorvik* mode = Mode();
    if (!m || !mode || mode->gameState != GameState::GS_IDLE) return;
    if (m->_onboardingState != OnboardingState::OS_0_ForcedCoins && !m->_isFirstGame) return;
    // Development traffic placed by hand is there to be looked at: no intro starts a round over it.
    if (engine::Scene::findFirst<DevCarSpawner>()) return;
    if (!m->_camera) m->_camera = mode->camera;
    const bool intro = m->_isFirstGame && m->_onboardingState == OnboardingState::OS_0_ForcedCoins &&
                       !m->_hasCompletedTutorialSequence;
    engine::Log::info(intro ? "[ Onboarding ] Playing the intro." : "[ Onboarding ] Boot wave.");
    m->_bootSequence = m->startRoutine(m->BootSequence(intro));
}

engine::Routine OnboardingManager::BootSequence(bool intro) {
    const EquippableItem* hat = ItemManagement::currentHat();
    const EquippableItem* prop = ItemManagement::currentProp();
    const EquippableItem* outfit = ItemManagement::currentOutfit();
    if (intro)
        if (const Costume* maestro = ItemManagement::CostumeFromFlag(CostumeFlag::MAESTRO))
            for (const auto& item : maestro->requiredItems)
                ItemManagement::EquipItem(item.get(), false, false);
    co_await engine::wait::seconds(kDressWait);
    GameMode_Zorvik::inputLocked = true;
    if (!intro) {
        if (SmoothCamera* cam = _camera.get()) {
            cam->SetViewWorldPosition(engine::Vec3(0.0f), 1.0f, 0.3f);
            cam->TriggerLinearZoom(1.0f, 2.5f);
        }
        if (Conductor_Static* c = TheConductor()) c->Wave();
        ConductorVO::Play(ConductorVO::Line::boot);
        co_await engine::wait::seconds(kWaveWait);
        co_await engine::wait::seconds(kMenuWait);
        GameMode_Zorvik::inputLocked = false;
        if (GameMode_Zorvik* m = Mode()) {
            if (UI* ui = m->gameUI.get()) ui->ShowMenuItems(true);
            if (m->gameState == GameState::GS_IDLE) DelayedMenuSetUp();
        }
        co_return;
    }
    if (Conductor_Static* c = TheConductor()) c->_allowIdleAnim = false;
    if (initialSongSFX) _song = initialSongSFX->Play();
    if (GameMode_Zorvik* m = Mode()) m->OnTimeOutStart(true);
    co_await engine::wait::seconds(kSongWait);

    if (Conductor_Static* c = TheConductor()) c->LookAtCamera();
    co_await engine::wait::seconds(kLookWait);

    if (engine::SoundPlayer* song = _song.get()) {
        song->stop();
        engine::destroy(song->object());
    }
    if (songInterruptSFX) songInterruptSFX->Play();
    if (Conductor_Static* c = TheConductor()) c->ResetEyes();
    const std::size_t index =
        itemToDrop.empty()
            ? 0
            : static_cast<std::size_t>(engine::Random::shared().below(static_cast<int>(itemToDrop.size())));
    const engine::Handle<engine::SceneObject> item = DropItem(index);
    if (SmoothCamera* cam = _camera.get()) cam->SetViewWorldPosition(engine::Vec3(0.0f), 0.3f, 0.3f);
    if (index < sfxForItem.size() && sfxForItem[index]) sfxForItem[index]->PlayWithDelay(0.1f);
    co_await engine::wait::seconds(kDropWait);

    if (itemHitSFX) itemHitSFX->Play();
    for (const EquippableItem* worn : {hat, prop, outfit})
        if (worn) ItemManagement::EquipItem(worn, false, false);
    if (GameMode_Zorvik* m = Mode()) m->OnTimeOutEnd(true);
    if (Conductor_Static* c = TheConductor()) c->TriggerRagdoll(c->transform().position(), 0.0f);
    co_await engine::wait::seconds(kRagdollWait);

    if (SmoothCamera* cam = _camera.get()) cam->TriggerLinearZoom(1.0f, 2.5f);
    co_await engine::wait::seconds(kZoomWait);

    if (engine::SceneObject* dropped = item.get()) {
        if (engine::SceneObject* puff = itemRemovalParticles.get())
            engine::destroyAfter(
                engine::Scene::instantiate(*puff, dropped->transform().position(), engine::Quat(1, 0, 0, 0)),
                2.0f);
        engine::destroy(*dropped);
    }
    if (Conductor_Static* c = TheConductor()) {
        c->ResetRagdoll();
        c->LookAtCamera();
        c->_allowIdleAnim = true;
    }
    GameMode_Zorvik::inputLocked = false;
    // A Play pressed before input was locked has started the round already: it is not started twice.
    if (GameMode_Zorvik* m = Mode(); m && m->gameState == GameState::GS_IDLE) {
        engine::Log::info("[ Onboarding ] The first round starts.");
        m->SetGameState(GameState::GS_START);
    }
    co_await engine::wait::seconds(kStartWait);

    if (Conductor_Static* c = TheConductor()) c->Wave();
    ConductorVO::Play(ConductorVO::Line::boot_onboarding);
    co_await engine::wait::seconds(kGreetWait);

    if (const GameMode_Zorvik* m = Mode())
        if (m->gameState == GameState::GS_START || m->gameState == GameState::GS_IDLE) DelayedMenuSetUp();
}

engine::SceneObject* OnboardingManager::DropItem(std::size_t index) {
    engine::SceneObject* templ = index < itemToDrop.size() ? itemToDrop[index].get() : nullptr;
    if (!templ) return nullptr;
    auto& rand = engine::Random::shared();
    const engine::Vec3 at = itemDropPosition + engine::Vec3(rand.rangeF(-kDropJitter, kDropJitter), 0.0f,
                                                            rand.rangeF(-kDropJitter, kDropJitter));
    engine::SceneObject& item =
        engine::Scene::instantiate(*templ, at, engine::Quat(1, 0, 0, 0), nullptr, false);
    // Only to look at: it must neither be picked up nor count for a job.
    if (auto* c = item.get<CollectableObject>()) c->isDud = true;
    item.setActive(true);
    if (auto* body = item.get<engine::Body>())
        body->addForce(item.transform().rotation() * engine::Vec3(0.0f, -kDropSpeed, 0.0f),
                       engine::ForceMode::VelocityChange);
    return &item;
}
