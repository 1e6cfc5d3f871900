#include "progression/GameCenterManager.h"

void GameCenterManager::PostScore(int) {}

int GameCenterManager::GetTodaysBest() {
    return 0;
}
