/*
 * Runs the round's state machine. SetGameState announces and stores a change, then runs the new
 * state's entry step; UpdateGameState runs the current state's frame step and then UpdateGeneral.
 */
#include "core/GameMode_Base.h"

namespace BriskoTools {

// Assigned directly, so neither the listeners nor SetIdle run for this first idle state.
void GameMode_Base::OnAwake() { gameState = GameState::GS_IDLE; }

void GameMode_Base::SetGameState(GameState gs) {
    if (gs == gameState) return;
    // Listeners see the change while the mode still reports the old state.
    if (onGameStateChangeDelegate.hasListeners()) onGameStateChangeDelegate.raise(gameState, gs);
    // Stored before the entry step, so an override that calls SetGameState again compares against
    // the new state.
    gameState = gs;
    switch (gs) {
        case GameState::GS_IDLE: SetIdle(); break;
        case GameState::GS_START: SetStarting(); break;
        case GameState::GS_PLAYING: SetPlaying(); break;
        case GameState::GS_ENDING: SetEnding(); break;
        default: break;
    }
}

void GameMode_Base::UpdateGameState() {
    switch (gameState) {
        case GameState::GS_IDLE: UpdateIdle(); break;
        case GameState::GS_START: UpdateStarting(); break;
        case GameState::GS_PLAYING: UpdatePlaying(); break;
        case GameState::GS_ENDING: UpdateEnding(); break;
        default: break;
    }
    UpdateGeneral();
}

}  // namespace BriskoTools
