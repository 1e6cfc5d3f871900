// The scene's ambience, started on the game's first update. The ambience is not part of this class
// yet: nothing plays.
#pragma once

class SoundManager {
  public:
    static void OnPreFirstUpdate() {}
};
