#include "progression/TaskManager.h"

void TaskManager::OnGameOver(int) {}
