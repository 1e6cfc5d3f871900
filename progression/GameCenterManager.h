// The game service's leaderboard, as the round calls it. The leaderboard is not part of this class
// yet: a posted score goes nowhere, today's best is unknown (0) and no profile photos are cached.
#pragma once
#include "engine/ui/Sprite.h"

class GameCenterManager {
  public:
    static void PostScore(int score);
    static int GetTodaysBest();
    // A random leaderboard profile photo from the cache, or an empty sprite when none is cached.
    static engine::ui::Sprite GetRandomCachedPhoto();
};
