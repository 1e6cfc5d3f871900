// Which corner of the car a wheel sits on.
#pragma once

namespace BriskoTools {

enum class WheelIdentifier : int { WI_FrontLeft = 0, WI_FrontRight = 1, WI_BackLeft = 2, WI_BackRight = 3 };

}  // namespace BriskoTools
