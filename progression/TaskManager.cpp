/*
 * Keeps the gift meter's score and gift count in memory and writes both to SaveManager after a
 * change. The target is not stored: it is worked out from the gift count on load and after a
 * reward. The static calls go through the singleton claimed in onCreated; without it a score or
 * reward is ignored, while GetProgress reads the store instead.
 */
#include "progression/TaskManager.h"

#include <limits>

#include "core/GameMode_Base.h"
#include "core/SaveManager.h"
#include "engine/scene/Singleton.h"
#include "wardrobe/ItemManagement.h"

TaskManager* TaskManager::Instance() { return engine::Singleton<TaskManager>::get(); }

int TaskManager::GetCurrentTargetScore(int giftsCollected) {
    if (giftsCollected == 0) return 25;
    if (giftsCollected == 1) return 50;
    return 100;
}

void TaskManager::onCreated() {
    engine::Singleton<TaskManager>::claim(*this);
    // Read on creation rather than on the first frame: a round cannot end before it, and readers
    // (the card, the car counter) then never see an unread meter.
    Load();
    Save();
}

void TaskManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &TaskManager::OnGameStateChange);
}

void TaskManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &TaskManager::OnGameStateChange);
}

void TaskManager::Load() {
    _currentTotalScore = SaveManager::GetInt(CURRENT_GIFT_PROGRESS_SCORE, 0);
    _dailyGiftsCollected = SaveManager::GetInt(DAILY_GIFTS_COLLECTED, 0);
    _currentTargetScore = GetCurrentTargetScore(_dailyGiftsCollected);
}

void TaskManager::Save() const {
    SaveManager::SetInt(CURRENT_GIFT_PROGRESS_SCORE, _currentTotalScore);
    SaveManager::SetInt(DAILY_GIFTS_COLLECTED, _dailyGiftsCollected);
}

void TaskManager::OnGameOver(int finalScore) {
    TaskManager* m = Instance();
    // With nothing left to unbox in the tier the round's score is dropped, not kept for later.
    if (!m || !ItemManagement::HasMissingUnlocksFromCurrentTier()) return;
    // Saturates instead of wrapping on an absurd stored total.
    const long long sum = static_cast<long long>(m->_currentTotalScore) + finalScore;
    // The sum is made in 64 bits so it can be compared before narrowing: 2147483640 + 25 is stored
    // as 2147483647.
    m->_currentTotalScore = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
    m->Save();
}

// Points beyond the target are not carried over: a first gift taken at 30 of 25 restarts the meter
// at 0 of 50.
void TaskManager::OnRewardCollect() {
    TaskManager* m = Instance();
    if (!m) return;
    m->_currentTotalScore = 0;
    if (m->_dailyGiftsCollected < std::numeric_limits<int>::max()) ++m->_dailyGiftsCollected;
    m->_currentTargetScore = GetCurrentTargetScore(m->_dailyGiftsCollected);
    m->Save();
}

TaskProgress TaskManager::GetProgress() {
    if (const TaskManager* m = Instance()) return {m->_currentTotalScore, m->_currentTargetScore};
    const int gifts = SaveManager::GetInt(DAILY_GIFTS_COLLECTED, 0);
    return {SaveManager::GetInt(CURRENT_GIFT_PROGRESS_SCORE, 0), GetCurrentTargetScore(gifts)};
}
