/*
 * Sways through one full sine per length: TriggerTilt starts it, UpdateTilting moves the timer and
 * GetTiltAngle reads it.
 */
#include "traffic/car/Tilt.h"

#include <cmath>

namespace BriskoTools {

void Tilt::Reset() {
    *this = Tilt();
}

void Tilt::TriggerTilt(float scale, float time, bool do_once) {
    Reset();
    pulse_length = time;
    pulse_scale = scale;
    is_triggered = true;
    once = do_once;
}

void Tilt::UpdateTilting(float dt) {
    pulse_timer += dt;
    if (pulse_timer < pulse_length) return;
    if (once) {
        pulse_timer = pulse_length;
        is_triggered = false;
    } else {
        pulse_timer = 0.0f;
    }
}

float Tilt::GetTiltAngle() const {
    if (pulse_length <= 0.0f) return 0.0f;
    // With scale 10, a quarter of the length gives 10 degrees, half 0, three quarters -10.
    return pulse_scale * std::sin(2.0f * engine::math::kPi * pulse_timer / pulse_length);
}

}  // namespace BriskoTools
