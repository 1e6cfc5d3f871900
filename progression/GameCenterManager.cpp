#include "progression/GameCenterManager.h"

void GameCenterManager::PostScore(int) {}

int GameCenterManager::GetTodaysBest() {
    return 0;
}

engine::ui::Sprite GameCenterManager::GetRandomCachedPhoto() {
    return engine::ui::Sprite();
}
