#include "progression/UI.h"

#include "engine/input/Input.h"
#include "round/GameMode_Zorvik.h"
#include "round/InGameUI.h"
#include "round/TapPromptLabel.h"

using BriskoTools::GameState;

void UI::OnSetIdle() {
    if (InGameUI* ui = inGameUI.get()) {
        ui->DismissGameOverUI();
        ui->ShowScore(false);
        ui->ShowMessage("Click to play");
    }
}

void UI::OnSetStarting() {
    if (InGameUI* ui = inGameUI.get()) {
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
    if (InGameUI* ui = inGameUI.get()) ui->ShowScore(true);
}

void UI::DismissGameOverUI() {
    if (InGameUI* ui = inGameUI.get()) ui->DismissGameOverUI();
}

void UI::OnScoreChange(int score) {
    if (InGameUI* ui = inGameUI.get()) ui->SetScore(score);
}

void UI::ShowGameOverUI(int score, int best, bool newBest) {
    if (InGameUI* ui = inGameUI.get()) ui->ShowGameOverUI(score, best, newBest);
}

TapPromptLabel* UI::TapIndicator() const {
    const InGameUI* ui = inGameUI.get();
    return ui ? ui->tapIndicator.get() : nullptr;
}

bool UI::PlayInputThisFrame() {
    return engine::Input::pointerPressed() || engine::Input::keyPressed(engine::Key::Enter);
}

void UI::OnUpdateState() {
    GameMode_Zorvik* mode = GameMode_Zorvik::_Instance();
    // A click on the prize screen is the prize's, not the Play button's.
    if (!mode || GameMode_Zorvik::inputLocked || !PlayInputThisFrame()) return;
    const InGameUI* ui = inGameUI.get();
    const bool cardShown = ui && ui->GameOverShown();
    if (mode->gameState == GameState::GS_IDLE || (mode->gameState == GameState::GS_ENDING && cardShown))
        mode->PlayWasPressed();
}
