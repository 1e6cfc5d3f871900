// The game service as the game calls it: the leaderboard's score post, and the achievements of the
// missions (the list of the player's achievements and progress reports). Answers come on the main loop
// in a later frame; the service signs the player in first when needed. The leaderboard itself is not
// here yet: a posted score goes nowhere, today's best is unknown (0) and no profile photos are cached.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/ui/Sprite.h"

class GameCenterManager {
  public:
    static void PostScore(int score);
    static int GetTodaysBest();
    // A random leaderboard profile photo from the cache, or an empty sprite when none is cached.
    static engine::ui::Sprite GetRandomCachedPhoto();

    // ok false, with an empty list, when the service could not answer.
    using AchievementsAnswer = std::function<void(bool ok, const std::vector<engine::AchievementState>&)>;
    static void LoadAchievements(AchievementsAnswer answer);
    // percent in 0..100; the answer logs its outcome and is then told it.
    static void ReportAchievementProgress(const std::string& id, double percent,
                                          std::function<void(bool ok)> answer = {});

  private:
    static void WhenSignedIn(std::function<void(bool ok)> then);
};
