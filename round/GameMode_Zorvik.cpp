#include "round/GameMode_Zorvik.h"

using BriskoTools::GameState;

void GameMode_Zorvik::OnAnyStateChange() {
    if (onGameStateChange.hasListeners()) onGameStateChange.raise();
}

bool GameMode_Zorvik::AllowVehicleMovement() {
    return gameState == GameState::GS_START || gameState == GameState::GS_PLAYING || gameState == GameState::GS_ENDING;
}
