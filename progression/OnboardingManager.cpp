/*
 * Keeps the player's onboarding stage and the tutorial flag, both backed by the save data, and
 * directs the opening scene of a run. onCreated claims the singleton and loads that state; until
 * then the static queries fall back to fixed answers. OnPreFirstUpdate decides whether
 * BootSequence runs and whether it plays the full intro or only a short wave. ProgressState moves
 * the stage forward one step at a time, and the first change from start to play ends the
 * pre-first-game phase.
 */
#include "progression/OnboardingManager.h"

#include <algorithm>
#include <string>

#include "core/BuildOptions.h"
#include "core/ConductorVO.h"
#include "core/GameMode_Base.h"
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
#include "progression/RoundControl.h"
#include "progression/UI.h"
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
    // Reached only by a value outside the three stages.
    return "?";
}

RoundControl* Round() {
    return RoundControl::Current();
}

// Passes on null when no round is current, so callers have a single pointer to test.
UI* Shell() {
    const RoundControl* r = Round();
    return r ? r->MenuShell() : nullptr;
}

void DelayedMenuSetUp() {
    if (UI* ui = Shell()) ui->OnDelayedPreFirstUpdate();
}

bool InState(GameState a, GameState b) {
    const RoundControl* r = Round();
    return r && (r->GetGameState() == a || r->GetGameState() == b);
}

}  // namespace

OnboardingManager* OnboardingManager::Instance() {
    return engine::Singleton<OnboardingManager>::get();
}

// Asks for exactly this stage, not for at least this stage: once stage 2 is reached, the answer
// for stage 1 is false.
bool OnboardingManager::CurrentStateAllowsFeature(OnboardingState os) {
    const OnboardingManager* m = Instance();
    return m && m->_onboardingState == os;
}

// The caller names the stage it means to finish. If that is not the current one nothing happens,
// so a repeated call cannot skip a stage. The last stage has no successor.
void OnboardingManager::ProgressState(OnboardingState state) {
    OnboardingManager* m = Instance();
    if (!m || m->_onboardingState != state) return;
    if (state == OnboardingState::OS_0_ForcedCoins)
        m->SetNewState(OnboardingState::OS_1_UnlockItems);
    else if (state == OnboardingState::OS_1_UnlockItems)
        m->SetNewState(OnboardingState::OS_2_AdRewards);
}

// Keeps the enum, its integer copy and the saved number in step. onCreated casts the saved number
// back, so the numeric values of the stages must stay as they are.
void OnboardingManager::SetNewState(OnboardingState newState) {
    engine::Log::info(std::string("[ Onboarding ] State changed to: ") + StageName(newState));
    _onboardingState = newState;
    _currentStage = static_cast<int>(newState);
    SaveManager::SetInt(kStageKey, _currentStage);
}

// Concerns this run, not the save data: onCreated sets the flag each time, and the first change to
// play clears it.
bool OnboardingManager::IsPreFirstGame() {
    OnboardingManager* m = Instance();
    return m && m->_isFirstGame;
}

bool OnboardingManager::ShouldPlayTutorialSequence() {
    OnboardingManager* m = Instance();
    return m && !m->_hasCompletedTutorialSequence;
}

void OnboardingManager::SetHasPlayedTutorialSequence() {
    OnboardingManager* m = Instance();
    if (!m) return;
    m->_hasCompletedTutorialSequence = true;
    SaveManager::SetInt(kTutorialPlayedKey, 1);
}

// Without an instance the last stage is reported, so nothing is held back for onboarding.
OnboardingState OnboardingManager::CurrentState() {
    OnboardingManager* m = Instance();
    return m ? m->_onboardingState : OnboardingState::OS_2_AdRewards;
}

// Joins the digits instead of adding: 2025 and day 7 give 20257. Use the result only to test for
// equality, not for order, as day 300 of 2025 (2025300) is greater than day 1 of 2026 (20261).
int OnboardingManager::DayNumber(int year, int dayOfYear) {
    return std::stoi(std::to_string(year) + std::to_string(dayOfYear));
}

// The day of the year is the whole days since 1 January plus 1, by local date: 1 February gives 31
// + 1 = 32.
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
    // Test mode starts at the last stage without reading or changing the saved one.
    int stage = BuildOptions::ActiveIsTestMode() ? 2 : SaveManager::GetInt(kStageKey, 0);
    _CheckNewDay();
    if (stage > 2) engine::Log::info("[ Onboarding ] Using old onboarding, correcting.");
    // Keeps the cast below within the known stages: a saved 5 becomes 2, a negative number 0. The
    // corrected value is not written back here.
    stage = std::clamp(stage, 0, 2);
    _currentStage = stage;
    _onboardingState = static_cast<OnboardingState>(stage);
    // Beyond the first stage the tutorial counts as done, even if its own key was never saved.
    _hasCompletedTutorialSequence = _onboardingState != OnboardingState::OS_0_ForcedCoins ||
                                    SaveManager::GetInt(kTutorialPlayedKey, 0) != 0;
}

// The reset goes to the interstitials' one pacing state, which exists whether or not a placement does.
void OnboardingManager::_CheckNewDay() {
    // A missing key reads as 0, which no real date produces, so a first run resets the count too.
    // Any difference does, including a clock set back.
    const int stored = SaveManager::GetInt(kDayKey, 0);
    const int today = TodayNumber();
    SaveManager::SetInt(kDayKey, today);
    if (today != stored) AdInterstitial::ResetSessionCount();
}

// Paired with onDisabled, which must name the same object and method for the listener to be found.
void OnboardingManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &OnboardingManager::OnGameStateChange);
}

void OnboardingManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &OnboardingManager::OnGameStateChange);
}

// Acts once per run, when play first begins from the start state, and takes the title logo away.
void OnboardingManager::OnGameStateChange(GameState oldGS, GameState newGS) {
    if (oldGS != GameState::GS_START || newGS != GameState::GS_PLAYING || !_isFirstGame) return;
    if (UI* ui = Shell()) ui->TransitionTitleLogo(false);
    _isFirstGame = false;
}

void OnboardingManager::OnPreFirstUpdate() {
    OnboardingManager* m = Instance();
    const RoundControl* round = Round();
    if (!m || !round || round->GetGameState() != GameState::GS_IDLE) return;
    // Past the first stage the sequence belongs only before the first game of the run. At the
    // first stage it may run later too, but then as the wave, since the intro below also needs
    // _isFirstGame.
    if (m->_onboardingState != OnboardingState::OS_0_ForcedCoins && !m->_isFirstGame) return;
    // Development traffic placed by hand is there to be looked at: no intro starts a round over it.
    if (engine::Scene::findFirst<DevCarSpawner>()) return;
    const bool intro = m->_isFirstGame && m->_onboardingState == OnboardingState::OS_0_ForcedCoins &&
                       !m->_hasCompletedTutorialSequence;
    engine::Log::info(intro ? "[ Onboarding ] Playing the intro." : "[ Onboarding ] Boot wave.");
    m->_bootSequence = m->startRoutine(m->BootSequence(intro));
}

// Every step asks for the round anew: a scene torn down mid-sequence leaves nothing to direct.
engine::Routine OnboardingManager::BootSequence(bool intro) {
    // Noted before the costume replaces them, so they can be put back when the item hits. The
    // pointers are held across the waits, so the items must outlive the sequence.
    const EquippableItem* hat = ItemManagement::currentHat();
    const EquippableItem* prop = ItemManagement::currentProp();
    const EquippableItem* outfit = ItemManagement::currentOutfit();
    if (intro)
        if (const Costume* maestro = ItemManagement::CostumeFromFlag(CostumeFlag::MAESTRO))
            for (const auto& item : maestro->requiredItems)
                ItemManagement::EquipItem(item.get(), false, false, /*store=*/false);
    co_await engine::wait::seconds(kDressWait);
    // Input stays locked from here on, so each branch has to release it: the wave before showing
    // the menu, the intro before starting the round.
    if (RoundControl* r = Round()) r->SetInputLocked(true);
    if (!intro) {
        if (RoundControl* r = Round()) {
            r->FrameCamera(engine::Vec3(0.0f), 1.0f, 0.3f);
            r->ZoomCamera(1.0f, 2.5f);
            r->ConductorWave();
        }
        ConductorVO::Play(ConductorVO::Line::boot);
        co_await engine::wait::seconds(kWaveWait);
        co_await engine::wait::seconds(kMenuWait);
        if (RoundControl* r = Round()) {
            r->SetInputLocked(false);
            if (UI* ui = r->MenuShell()) ui->ShowMenuItems(true);
            // The round may have left idle during the waits; the set-up is then skipped.
            if (r->GetGameState() == GameState::GS_IDLE) DelayedMenuSetUp();
        }
        co_return;
    }
    // Held off until the ragdoll has been reset, where the matching true follows.
    if (RoundControl* r = Round()) r->ConductorAllowIdle(false);
    if (initialSongSFX) _song = initialSongSFX->Play();
    if (RoundControl* r = Round()) r->OnTimeOutStart(true);
    co_await engine::wait::seconds(kSongWait);

    if (RoundControl* r = Round()) r->ConductorLookAtCamera();
    co_await engine::wait::seconds(kLookWait);

    // The handle gives null if the player is already gone, so the song is not stopped twice.
    if (engine::SoundPlayer* song = _song.get()) {
        song->stop();
        engine::destroy(song->object());
    }
    if (songInterruptSFX) songInterruptSFX->Play();
    if (RoundControl* r = Round()) r->ConductorResetEyes();
    // One index picks both the item and its sound. An empty list gives 0 without drawing a number,
    // and DropItem then returns null. The sound list may be shorter, hence its own size check.
    const std::size_t index =
        itemToDrop.empty()
            ? 0
            : static_cast<std::size_t>(engine::Random::shared().below(static_cast<int>(itemToDrop.size())));
    // Held as a handle because the item could disappear during the waits before it is removed.
    const engine::Handle<engine::SceneObject> item = DropItem(index);
    if (RoundControl* r = Round()) r->FrameCamera(engine::Vec3(0.0f), 0.3f, 0.3f);
    if (index < sfxForItem.size() && sfxForItem[index]) sfxForItem[index]->PlayWithDelay(0.1f);
    co_await engine::wait::seconds(kDropWait);

    if (itemHitSFX) itemHitSFX->Play();
    // Restores the clothes noted at the start, again with store=false like the costume. Slots that
    // were empty are skipped.
    for (const EquippableItem* worn : {hat, prop, outfit})
        if (worn) ItemManagement::EquipItem(worn, false, false, /*store=*/false);
    if (RoundControl* r = Round()) {
        r->OnTimeOutEnd(true);
        r->ConductorRagdoll();
    }
    co_await engine::wait::seconds(kRagdollWait);

    if (RoundControl* r = Round()) r->ZoomCamera(1.0f, 2.5f);
    co_await engine::wait::seconds(kZoomWait);

    // The puff takes the item's position, so it must be created before the item is destroyed. It
    // removes itself after 2 seconds.
    if (engine::SceneObject* dropped = item.get()) {
        if (engine::SceneObject* puff = itemRemovalParticles.get())
            engine::destroyAfter(
                engine::Scene::instantiate(*puff, dropped->transform().position(), engine::Quat(1, 0, 0, 0)),
                2.0f);
        engine::destroy(*dropped);
    }
    if (RoundControl* r = Round()) {
        r->ConductorResetRagdoll();
        r->ConductorLookAtCamera();
        r->ConductorAllowIdle(true);
        r->SetInputLocked(false);
        // A Play pressed before input was locked has started the round already: it is not started twice.
        if (r->GetGameState() == GameState::GS_IDLE) {
            engine::Log::info("[ Onboarding ] The first round starts.");
            r->StartRound();
        }
    }
    co_await engine::wait::seconds(kStartWait);

    if (RoundControl* r = Round()) r->ConductorWave();
    ConductorVO::Play(ConductorVO::Line::boot_onboarding);
    co_await engine::wait::seconds(kGreetWait);

    // If play has already begun by the end of the greeting, the menu is no longer set up.
    if (InState(GameState::GS_START, GameState::GS_IDLE)) DelayedMenuSetUp();
}

// Returns null when the index is out of range or the template is gone; the caller's handle is then
// empty and the removal step is skipped.
engine::SceneObject* OnboardingManager::DropItem(std::size_t index) {
    engine::SceneObject* templ = index < itemToDrop.size() ? itemToDrop[index].get() : nullptr;
    if (!templ) return nullptr;
    auto& rand = engine::Random::shared();
    // Varies the landing place in x and z by up to kDropJitter; the height stays fixed.
    const engine::Vec3 at = itemDropPosition + engine::Vec3(rand.rangeF(-kDropJitter, kDropJitter), 0.0f,
                                                            rand.rangeF(-kDropJitter, kDropJitter));
    engine::SceneObject& item =
        engine::Scene::instantiate(*templ, at, engine::Quat(1, 0, 0, 0), nullptr, false);
    // Only to look at: it must neither be picked up nor count for a job.
    if (RoundControl* r = Round()) r->MakeDud(item);
    // Switched on only after MakeDud, so the item is not live before it has been made a dud.
    item.setActive(true);
    // Pushes along the item's own down axis. As a velocity change it does not depend on mass, so
    // light and heavy items start equally fast.
    if (auto* body = item.get<engine::Body>())
        body->addForce(item.transform().rotation() * engine::Vec3(0.0f, -kDropSpeed, 0.0f),
                       engine::ForceMode::VelocityChange);
    return &item;
}
