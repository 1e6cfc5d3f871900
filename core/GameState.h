// The round's states, in their stored order.
#pragma once
#include <cstdint>
#include <string_view>

namespace BriskoTools {

enum class GameState : int32_t {
    GS_NONE = 0,
    GS_IDLE = 1,
    GS_START = 2,
    GS_PLAYING = 3,
    GS_ENDING = 4,
};

std::string_view ToString(GameState gs);

}  // namespace BriskoTools
