// What a car's front lights show: a turn indicator, nothing, or the police siren.
#pragma once

namespace BriskoTools {

enum class IndicatorState : int {
    IS_RightIndicator = 0,
    IS_LeftIndicator = 1,
    IS_NoIndicator = 2,
    IS_PoliceIndicator = 3,
};

}  // namespace BriskoTools
