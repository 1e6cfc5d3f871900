/*
 * Drives a round from its crash to the game-over card as a set of flags and two timed routines
 * that run on the mode. Crashes are recorded through SetLatestCarCollision, and TriggerGameOver
 * raises a flag that EndCondition exposes. Begin then stores the result and starts the camera and
 * card routines. Those routines switch flags which Update reads to move the camera, spawn traffic
 * and run the coin prompt. The pick-up window flag is shared by crash coins, interactability and
 * the tutorial replay, so the routine's timing governs all three.
 */
#include "round/GameOverSequence.h"

#include <any>
#include <cstdint>
#include <vector>

#include "core/AnalyticsReporter.h"
#include "core/BuildOptions.h"
#include "core/EventManager.h"
#include "core/Extensions.h"
#include "core/SaveManager.h"
#include "core/TutorialTapIndicator.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "progression/AdInterstitial.h"
#include "progression/GameCenterManager.h"
#include "progression/MenuBanners.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "round/CoinObject.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "round/SmoothCamera.h"
#include "round/TriggerCollectableRain.h"
#include "round/UIEffectHandler.h"
#include "round/WorldTimeManager.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "wardrobe/CostumeSkillManager.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kBestScoreKey = "Zrv_BestScore";
constexpr const char* kTotalScoreKey = "Zrv_TotalScore";

void Play(const GameMode_Zorvik::SoundGroup& group) {
    if (group) group->Play();
}

}  // namespace

// Dropping the crash handles matters as much as the flags: SetLatestCarCollision records a crash
// object only while the handle's id is 0, so a kept handle would leave the next round's camera on
// the old crash.
void GameOverSequence::Reset() {
    _endCondition = false;
    _hasContinued = false;
    doGameOverCam = false;
    spawnCarsDuringEnd = false;
    gameOverCarTransform.reset();
    otherGameOverCarTransform.reset();
}

// Differs from Reset in one flag: _hasContinued stays true, which makes Begin skip the continue
// banner when this same round ends a second time.
void GameOverSequence::Continue() {
    _endCondition = false;
    _hasContinued = true;
    doGameOverCam = false;
    spawnCarsDuringEnd = false;
    gameOverCarTransform.reset();
    otherGameOverCarTransform.reset();
}

// Only raises the flag; the ending itself is started by whoever reads EndCondition. Once the state
// is GS_ENDING the call is ignored, so crashes in the pile-up cannot ask for a second ending.
void GameOverSequence::TriggerGameOver(const GameMode_Zorvik& mode) {
    if (mode.gameState != GameState::GS_ENDING) _endCondition = true;
}

void GameOverSequence::SetLatestCarCollision(GameMode_Zorvik& mode, const Vec3& point,
                                             const engine::Contact* contact) {
    // The first contact of the round wins. Later crashes still move latestCollisionPos and pulse
    // the screen, but the camera's subject stays put.
    if (gameOverCarTransform.id() == 0 && contact) {
        gameOverCarTransform = contact->thisCollider ? &contact->thisCollider->object() : nullptr;
        otherGameOverCarTransform = contact->otherObject;
    }
    latestCollisionPos = point;
    UIEffectHandler::TriggerPulse(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    if (mode.gameState == GameState::GS_ENDING) {
        // The pile-up's crashes drop coins only while the pick-up window is open.
        if (!canPickupObjectsDuringEnd || coinsSpawnedDuringGameOver >= kMaxGameOverCoins) return;
        coinsSpawnedDuringGameOver += 1;
    }
    mode.TriggerCollisionCoin(point);
    // The multiplier's excess over 1 is the chance of a second coin: 1.25 gives a threshold of
    // 0.25, about one crash in four, and 1.0 gives 0, so no bonus.
    if (engine::Random::shared().value01() <
        CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_CRASHCOIN_CHANCE_MORE) - 1.0f) {
        mode.TriggerCollisionCoin(point);
        coinsSpawnedDuringGameOver += 1;
    }
}

// For an ending with no contact to read: the player's car stands in for both sides of the crash.
// No pulse and no coins come from this path.
void GameOverSequence::SetLatestCarCollision(Zorvik_InputController& inputController) {
    BriskoCar_Root* car = inputController.car_Root.get();
    if (!car) return;
    if (gameOverCarTransform.id() == 0) {
        gameOverCarTransform = car->object();
        otherGameOverCarTransform = car->object();
    }
    latestCollisionPos = car->transform().position();
}

// The comparison has to come before the write, since afterwards the stored best would already
// include this score. Returns whether the round set a new best, which Begin passes on to the card.
bool GameOverSequence::PostScore(const GameMode_Zorvik& mode, int newScore) const {
    const std::int64_t best = SaveManager::GetInt64(kBestScoreKey, 0);
    // The float score counts: 10.5 against 10 is a new best, stored as 10.
    const bool newBest = mode.Scoring().Score() > static_cast<float>(best);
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

// Runs once per ending. The score is read before the tutorial, prompts and traffic are wound up,
// and that one value feeds the event, analytics, save and tasks, so they all agree.
void GameOverSequence::Begin(GameMode_Zorvik& mode) {
    if (TriggerCollectableRain* rain = mode.coinRainEvent.get()) rain->OnGameEnd();
    const int newScore = mode.GetScore();
    mode.Flow().EndTutorial();
    mode.OnTimeOutEnd(false);
    EventManager::Raise(EventManager::GameCompleteEvent, std::any(static_cast<int32_t>(newScore)));
    mode.Flow().EndPrompt(mode);
    _frameAfterGameOverCam = false;
    if (UI* ui = mode.gameUI.get()) ui->OnSetEnding();
    mode.TriggerAllRemainingCars();
    spawnCarsDuringEnd = true;
    coinsSpawnedDuringGameOver = 0;
    AnalyticsReporter::OnRoundEnded(newScore);
    const bool newBest = PostScore(mode, newScore);
    TaskManager::OnGameOver(newScore);
    const BuildOptions* options = BuildOptions::Active();
    // With no active build options the round counts as not regional, so the ragdoll is allowed.
    const bool regional = options && options->CN_VERSION();
    if (Conductor_Static* c = mode.conductor.get(); c && !regional) {
        const engine::SceneObject* crash = gameOverCarTransform.get();
        // Without a recorded crash object the ragdoll is launched from the conductor's own
        // position.
        const Vec3 at = crash ? crash->transform().position() : c->transform().position();
        _conductorRagdoll = c->TriggerRagdoll(at, engine::Random::shared().rangeF(200.0f, 230.0f));
    }
    mode.StopEventLoop();
    Play(mode.crashKOSFX);
    Play(mode.slowMoSFX);
    if (SmoothCamera* cam = mode.camera.get()) cam->ResetView();
    if (Conductor_Static* c = mode.conductor.get()) c->OnGameover();
    if (VehicleManager* registry = VehicleManager::Instance()) registry->OnGameOver();
    // The continue offer needs all four conditions. The score must be at least 26 and beat three
    // quarters of today's best: with a best of 40 the bar is 30, so 31 qualifies and 30 does not.
    if (newScore > kContinueScore && !_hasContinued &&
        0.75f * static_cast<float>(GameCenterManager::GetTodaysBest()) < static_cast<float>(newScore) &&
        MenuBanners::CanInvokeContinueBanner())
        MenuBanners::ShowContinueBanner();
    if (WorldTimeManager* time = mode._worldTimeManager.get())
        time->TriggerSlowMotion(gameOverCamDuration, kSlowMotionScale);
    doGameOverCam = true;
    // Both routines get the same duration, so the card appears about when the camera lets go of
    // the crash.
    mode.startRoutine("DelayGameOverCamera", mode.DelayGameOverCamera(newBest, gameOverCamDuration, false));
    mode.startRoutine("EndingUISequence", mode.EndingUISequence(newBest, gameOverCamDuration));
    // The coin prompt stays off until AllowTapCoinPrompt is called during the ending.
    _allowTapCoinPrompt = false;
}

engine::Routine GameOverSequence::DelayGameOverCamera(float duration) {
    if (RagdollController_Conductor* r = _conductorRagdoll.get()) r->ToggleMouthVisibility(true);
    doGameOverCam = true;
    // Waits in real seconds because slow motion is running; a wait in game time would stretch
    // along with it.
    co_await Extensions::WaitForRealSeconds(duration);
    doGameOverCam = false;
    // Leaves a one-shot request for Update, which resets the view on its next pass and clears the
    // flag.
    _frameAfterGameOverCam = true;
    // The handle is resolved again after the wait, since the ragdoll may have been dropped or
    // destroyed meanwhile.
    if (RagdollController_Conductor* r = _conductorRagdoll.get()) r->ToggleMouthVisibility(false);
}

// Opens the pick-up window at once and closes it after the last wait. With the default delay the
// waits add up to 1.66 + 0.5 + 2.0 = 4.16 seconds. The mode is held by reference across the waits,
// so it must outlive the routine.
engine::Routine GameOverSequence::EndingUISequence(GameMode_Zorvik& mode, bool newBest, float delay) {
    canPickupObjectsDuringEnd = true;
    coinsSpawnedDuringGameOver = 0;
    if (UI* ui = mode.gameUI.get()) ui->HideHeadline();
    UIEffectHandler::ResetColour(false, false);
    co_await Extensions::WaitForRealSeconds(delay);
    Play(mode.gameEndSFX);
    if (UI* ui = mode.gameUI.get()) {
        ui->ShowWalletCoins();
        // The best is read back from the save after Begin has run PostScore, so on a new best it
        // already includes this round.
        ui->ShowGameOverUI(mode.GetScore(), SaveManager::GetInt64(kBestScoreKey, 0), newBest);
    }
    co_await engine::wait::seconds(0.5f);
    if (AdInterstitial* ad = mode.interstitial.get(); ad && ad->ShouldPlayAd()) ad->ShowAd();
    co_await engine::wait::seconds(2.0f);
    canPickupObjectsDuringEnd = false;
    // Filling the count to its limit blocks further crash coins as well as the closed window does.
    coinsSpawnedDuringGameOver = kMaxGameOverCoins;
}

engine::Routine GameOverSequence::SlowmoAfterSeconds(GameMode_Zorvik& mode, float time) {
    co_await engine::wait::seconds(time);
    if (WorldTimeManager* slow = mode._worldTimeManager.get())
        slow->TriggerSlowMotion(gameOverCamDuration, kSlowMotionScale);
}

// Per-frame work of the ending. The crash view is set again each frame because the car may still
// be moving, and it is skipped when the crash object no longer resolves.
void GameOverSequence::Update(GameMode_Zorvik& mode) {
    if (SmoothCamera* cam = mode.camera.get()) {
        if (engine::SceneObject* crash = gameOverCarTransform.get(); doGameOverCam && crash) {
            cam->SetViewTransformRelativeToConductor(&crash->transform(), _conductorRagdoll.get(), 0.33f);
        } else if (_frameAfterGameOverCam) {
            cam->ResetView();
            _frameAfterGameOverCam = false;
        }
    }
    if (spawnCarsDuringEnd) {
        if (SpawnManager* spawner = mode.spawnManager.get()) spawner->UpdateSpawning();
        // New cars join the pile-up.
        mode.TriggerAllRemainingCars();
    }
    if (UI* ui = mode.gameUI.get()) ui->OnUpdateState(mode);
    mode.TouchPointing();
    CoinTapPrompt(mode);
    Vec2 began;
    // In a tutorial round a fresh touch starts play again without the card, but not while coins
    // can still be picked up, as that touch may be aimed at a coin.
    if (mode.Flow().TutorialRoundEnding() && !canPickupObjectsDuringEnd && GameMode_Zorvik::BeganInput(began)) {
        engine::Log::info("Force play again (Tutorial)");
        mode.PlayWasPressed();
    }
}

bool GameOverSequence::IsGameplayInteractable(const GameMode_Zorvik& mode) const {
    return mode.gameState == GameState::GS_PLAYING ||
           (mode.gameState == GameState::GS_ENDING && canPickupObjectsDuringEnd);
}

// Points the tap indicator at one random coin after a wait, then pauses before choosing another.
// _coinToTap is the current target, and _hadCoinToTap remembers that one was shown, so that its
// end leads to a fresh wait.
void GameOverSequence::CoinTapPrompt(GameMode_Zorvik& mode) {
    UI* ui = mode.gameUI.get();
    TutorialTapIndicator* indicator = ui ? ui->TapIndicator() : nullptr;
    if (!_allowTapCoinPrompt) {
        // DisallowTapCoinPrompt only flips a flag, so the target and indicator are cleaned up here
        // on the next frame.
        if (_coinToTap) {
            _coinToTap.reset();
            if (indicator && indicator->IsEnabled()) indicator->Hide();
        }
        return;
    }
    // Unscaled time keeps the 3-second wait from stretching in slow motion.
    _timerCoinTapPrompt += engine::Time::unscaledDelta();
    if (_timerCoinTapPrompt > _timeBeforeCoinTapPrompt && !_coinToTap) {
        std::vector<CoinObject*> candidates;
        if (!_hadCoinToTap)
            for (CoinObject* coin : engine::Scene::findAll<CoinObject>())
                if (coin->IsWithinTapBound()) candidates.push_back(coin);
        // Reached when the last target is gone or no coin is in reach. Either way the timer
        // restarts, so a new target takes more than another 3 seconds instead of appearing on the
        // next frame.
        if (_hadCoinToTap || candidates.empty()) {
            _hadCoinToTap = false;
            _timerCoinTapPrompt = 0.0f;
            if (indicator && indicator->IsEnabled()) indicator->Hide();
        } else {
            _coinToTap = candidates[static_cast<size_t>(
                engine::Random::shared().below(static_cast<int>(candidates.size())))];
            _hadCoinToTap = true;
        }
    }
    if (CoinObject* coin = _coinToTap.get()) {
        if (indicator) {
            indicator->SetWorldPosition(coin->transform().position() + Vec3(0.0f, 2.0f, 1.0f));
            if (!indicator->IsEnabled()) indicator->Show();
        }
        // The timer is still past its limit here, so the next frame enters the branch above, hides
        // the indicator and restarts the wait.
        if (!coin->IsWithinBounds()) _coinToTap.reset();
    }
}

void GameOverSequence::AllowTapCoinPrompt(const GameMode_Zorvik& mode) {
    if (mode.gameState != GameState::GS_ENDING) return;
    _timerCoinTapPrompt = 0.0f;
    _coinToTap.reset();
    _allowTapCoinPrompt = true;
    _hadCoinToTap = false;
}

// A collected coin shows the player needs no hint, so the wait restarts and the current target is
// dropped. _hadCoinToTap is kept, so the next expiry just clears it and begins another wait.
void GameOverSequence::OnAddCoin(GameMode_Zorvik& mode) {
    if (mode.gameState != GameState::GS_ENDING || !_allowTapCoinPrompt) return;
    _timerCoinTapPrompt = 0.0f;
    if (_coinToTap) {
        _coinToTap.reset();
        RoundFlow::HideTapIndicator(mode);
    }
}

// Hides the indicator at once, where DisallowTapCoinPrompt leaves that to the next Update.
void GameOverSequence::OnHideBanners(GameMode_Zorvik& mode) {
    _allowTapCoinPrompt = false;
    _timerCoinTapPrompt = 0.0f;
    _coinToTap.reset();
    _hadCoinToTap = false;
    RoundFlow::HideTapIndicator(mode);
}
