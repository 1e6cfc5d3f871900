// The conductor's voice lines. The voice is not part of this class yet: a line plays nothing.
#pragma once

class ConductorVO {
  public:
    enum class Line { game_start, chuffed, happy, sad, congrats, continued, hit, boot, boot_onboarding };

    static void Play(Line line);
};
