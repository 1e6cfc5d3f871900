// The game service's leaderboard, as the round calls it. The leaderboard is not part of this class
// yet: a posted score goes nowhere and today's best is unknown (0).
#pragma once

class GameCenterManager {
  public:
    static void PostScore(int score);
    static int GetTodaysBest();
};
