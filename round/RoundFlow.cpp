/*
 * Runs the prompt that asks the player to tap a car, and the tutorial stages that reuse it. One
 * flag says whether the prompt is wanted at all; while it is set, TapPrompt looks at the tutorial
 * car's driver to decide whether the indicator shows. Stages 1 and 2 raise that flag themselves,
 * and stage 3 ends the tutorial and starts the event loop.
 */
#include "round/RoundFlow.h"

#include "core/TutorialTapIndicator.h"
#include "engine/core/Log.h"
#include "progression/OnboardingManager.h"
#include "progression/UI.h"
#include "core/ConductorVO.h"
#include "round/GameMode_Zorvik.h"
#include "traffic/SpawnManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Root.h"

using engine::math::kUp;

RoundFlow::Car* RoundFlow::TutorialCar() const {
    return _tutorialCar.get();
}

void RoundFlow::SetTutorialCar(Car& car) {
    _tutorialCar = car;
}

// Clearing the second flag lets TapPrompt announce the prompt to the display once more.
void RoundFlow::BeginPrompt() {
    _showTapCarPrompt = true;
    _hasTriggeredTapPrompt = false;
}

void RoundFlow::BeginTutorial(GameMode_Zorvik& mode, bool due) {
    _doTutorialIntro = due;
    if (_doTutorialIntro) SetTutorialStage(mode, 0);
}

// Does nothing once stage 3 has finished the tutorial, so _tutorialRoundEnding marks a tutorial
// that was cut short here.
void RoundFlow::EndTutorial() {
    if (!_doTutorialIntro) return;
    OnboardingManager::SetHasPlayedTutorialSequence();
    _doTutorialIntro = false;
    _tutorialRoundEnding = true;
}

void RoundFlow::EndPrompt(GameMode_Zorvik& mode) {
    HideTapIndicator(mode);
    _showTapCarPrompt = false;
}

void RoundFlow::SetTutorialStage(GameMode_Zorvik& mode, int stage) {
    _tutorialStage = stage;
    SpawnManager* spawner = mode.spawnManager.get();
    switch (stage) {
        case 0:
            engine::Log::info("First Stage");
            break;
        case 1:
        case 2:
            engine::Log::info(stage == 1 ? "Second Stage - Turner" : "Fourth Stage - Event + Straight");
            if (spawner) spawner->SpawnTutorialCar(stage);
            _showTapCarPrompt = true;
            mode.GameOver().DisallowTapCoinPrompt();
            // Counts the prompt as already announced: the indicator still appears over the car,
            // but OnShowTutorialTap is not called for it.
            _hasTriggeredTapPrompt = true;
            if (stage == 2) _awaitingForcedTutorialEmergency = true;
            ConductorVO::Play(stage == 1 ? ConductorVO::Line::chuffed : ConductorVO::Line::happy);
            break;
        case 3:
            OnboardingManager::SetHasPlayedTutorialSequence();
            _doTutorialIntro = false;
            ConductorVO::Play(ConductorVO::Line::congrats);
            mode.PlayGameStartSound();
            engine::Log::info("Tutorial Finished.");
            mode.StartEventLoopIfIdle();
            break;
        default:
            break;
    }
}

// Gives true once for each entry into stage 2; asking again gives false, so the forced emergency
// is not started twice.
bool RoundFlow::TryTriggerTutorialEmergency() {
    if (_tutorialStage != 2 || !_awaitingForcedTutorialEmergency) return false;
    _awaitingForcedTutorialEmergency = false;
    return true;
}

void RoundFlow::OnCarTapped(GameMode_Zorvik& mode) {
    // At stage 2 the tap that sets the car going must not close the prompt, because it is then
    // needed for the tap that stops it.
    if (_showTapCarPrompt && !(IsMidTutorial() && _tutorialStage == 2)) {
        // The next starting step enters play.
        _showTapCarPrompt = false;
        HideTapIndicator(mode);
    }
}

// At stage 2 the prompt shows from the player's starting tap until the stopping one, unless the
// car leaves or dies first. Otherwise it shows while the car stands waiting, neither approaching
// nor released.
bool RoundFlow::TapPromptShows(const Car& car, const Zorvik_InputController* driver) const {
    if (!driver) return false;
    // At stage 2 the lesson is stopping a driving car.
    if (IsMidTutorial() && _tutorialStage == 2)
        return driver->WasTriggeredByPlayer() && !driver->WasStoppedByPlayer() && !driver->IsExiting() &&
               car.IsAlive();
    return !driver->IsReleased() && !driver->IsApproachingCrossroad();
}

void RoundFlow::TapPrompt(GameMode_Zorvik& mode) {
    const Car* car = _tutorialCar.get();
    if (!_showTapCarPrompt || !car) return;
    const Zorvik_InputController* driver = car->Driver();
    const bool show = TapPromptShows(*car, driver);
    UI* ui = mode.gameUI.get();
    TutorialTapIndicator* indicator = ui ? ui->TapIndicator() : nullptr;
    if (show && driver && car->IsAlive()) {
        if (indicator) {
            // Set again on each call, so the indicator follows a moving car, 2 units above it.
            indicator->SetWorldPosition(car->transform().position() + 2.0f * kUp);
            if (!indicator->IsEnabled()) indicator->Show();
        }
        if (!_hasTriggeredTapPrompt) {
            if (ui) ui->OnShowTutorialTap();
            _hasTriggeredTapPrompt = true;
        }
    }
    // Both Show and Hide are called only on a change, so repeated calls do not restart them.
    if ((!show || !car->IsAlive()) && indicator && indicator->IsEnabled()) indicator->Hide();
}

void RoundFlow::HideTapIndicator(GameMode_Zorvik& mode) {
    UI* ui = mode.gameUI.get();
    TutorialTapIndicator* indicator = ui ? ui->TapIndicator() : nullptr;
    if (indicator && indicator->IsEnabled()) indicator->Hide();
}
