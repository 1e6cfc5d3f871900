// What the car's motor is doing this frame: speeding up, boosting, braking or rolling out.
#pragma once

namespace BriskoTools {

enum class AccelState : int { Accellerate = 0, BoostAccellerate = 1, BrakeDecellerate = 2, NaturalDecellerate = 3 };

}  // namespace BriskoTools
