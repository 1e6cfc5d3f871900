#include "progression/UI.h"

#include "engine/input/Input.h"
#include "progression/RoundControl.h"
#include "core/TutorialTapIndicator.h"
#include "progression/RoundDisplay.h"

using BriskoTools::GameState;

void UI::OnSetIdle() {
    if (RoundDisplay* ui = inGameUI.get()) {
        ui->DismissGameOverUI();
        ui->ShowScore(false);
        ui->ShowMessage("Click to play");
    }
}

void UI::OnSetStarting() {
    if (RoundDisplay* ui = inGameUI.get()) {
        ui->DismissGameOverUI();
        ui->SetScore(0);
        ui->ShowScore(true);
        ui->ShowMessage("");
    }
}

void UI::OnSetPlaying() {
    ShowGameItems();
}

void UI::OnSetEnding() {}

void UI::ShowGameItems() {
    if (RoundDisplay* ui = inGameUI.get()) ui->ShowScore(true);
}

void UI::DismissGameOverUI() {
    if (RoundDisplay* ui = inGameUI.get()) ui->DismissGameOverUI();
}

void UI::OnScoreChange(int score) {
    if (RoundDisplay* ui = inGameUI.get()) ui->SetScore(score);
}

void UI::ShowGameOverUI(int score, std::int64_t best, bool newBest) {
    if (RoundDisplay* ui = inGameUI.get()) ui->ShowGameOverUI(score, best, newBest);
}

TutorialTapIndicator* UI::TapIndicator() const {
    const RoundDisplay* ui = inGameUI.get();
    return ui ? ui->tapIndicator.get() : nullptr;
}

bool UI::PlayInputThisFrame() {
    return engine::Input::pointerPressed() || engine::Input::keyPressed(engine::Key::Enter);
}

void UI::OnUpdateState(RoundControl& round) {
    // A click on the prize screen is the prize's, not the Play button's.
    if (round.InputLocked() || !PlayInputThisFrame()) return;
    const RoundDisplay* ui = inGameUI.get();
    const bool cardShown = ui && ui->GameOverShown();
    const GameState state = round.GetGameState();
    if (state == GameState::GS_IDLE || (state == GameState::GS_ENDING && cardShown)) round.PlayWasPressed();
}
