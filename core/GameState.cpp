/*
 * Maps each state to its enumerator's name; a value outside the enum, such as a cast 7, yields
 * GS_UNKNOWN.
 */
#include "core/GameState.h"

namespace BriskoTools {

std::string_view ToString(GameState gs) {
    switch (gs) {
        case GameState::GS_NONE: return "GS_NONE";
        case GameState::GS_IDLE: return "GS_IDLE";
        case GameState::GS_START: return "GS_START";
        case GameState::GS_PLAYING: return "GS_PLAYING";
        case GameState::GS_ENDING: return "GS_ENDING";
    }
    return "GS_UNKNOWN";
}

}  // namespace BriskoTools
