// The gift meter: every round's final score is added while there are items left to unbox in the
// current tier; at its target the game-over card pays a free item and the meter starts again with a
// higher target (25 for the first gift, 50 for the second, 100 for every later one).
#pragma once
#include "core/GameState.h"
#include "engine/scene/Component.h"

struct TaskProgress {
    int currentProgress = 0;
    int targetProgress = 0;
};

class TaskManager : public engine::Component {
  public:
    static constexpr const char* CURRENT_GIFT_PROGRESS_SCORE = "TM_GIFT_PROGRESS";
    static constexpr const char* DAILY_GIFTS_COLLECTED = "TM_DAILY_GIFTS_COLLECTED";

    int _currentTotalScore = 0;
    int _dailyGiftsCollected = 0;
    int _currentTargetScore = 25;

    static TaskManager* Instance();
    static int GetCurrentTargetScore(int giftsCollected);
    static void OnGameOver(int finalScore);
    static void OnRewardCollect();
    // The meter as stored when there is no meter in the scene.
    static TaskProgress GetProgress();

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void Load();
    void Save() const;
    void OnGameStateChange(BriskoTools::GameState, BriskoTools::GameState) {}
};
