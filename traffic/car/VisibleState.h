// Whether a car's indicator bubble is shown.
#pragma once

namespace BriskoTools {

enum class VisibleState : int { VS_All = 0, VS_None = 1 };

}  // namespace BriskoTools
