// The gift meter's task progress, fed by the round's end. The gift meter is not part of this class
// yet: a finished round's score is not counted.
#pragma once

class TaskManager {
  public:
    static void OnGameOver(int score);
};
