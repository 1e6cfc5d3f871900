// Which axle drives: part of the vehicle toolkit, not used by this game's cars.
#pragma once

namespace BriskoTools {

enum class DriveMode : int { DM_FrontWheel = 0, DM_RearWheel = 1, DM_FourWheel = 2 };

}  // namespace BriskoTools
