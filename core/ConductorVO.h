// The conductor's voice lines: short wordless voices, one sound group each ("Audio/Groups/VO_<line>"),
// played at the listener from all over the game.
#pragma once
#include <memory>

namespace QvLib {
class SFXGroup;
}

class ConductorVO {
  public:
    enum class Line {
        game_start, idle, hit, continued, unboxed_get, dressed, photo, congrats, boot, chuffed,
        get_stuff, take_a_bow, boot_onboarding, happy, sad, Count
    };

    static const char* Name(Line line);
    // A missing group logs once and plays nothing.
    static std::shared_ptr<const QvLib::SFXGroup> Group(Line line);
    static void Play(Line line);
};
