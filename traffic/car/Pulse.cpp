/*
 * Runs a half-sine scale pulse: TriggerPulse starts it, UpdatePulsing moves the timer and
 * GetPulseScale turns the timer into a size.
 */
#include "traffic/car/Pulse.h"

#include <cmath>

namespace BriskoTools {

void Pulse::Reset() {
    *this = Pulse();
}

void Pulse::TriggerPulse(float scale, float time) {
    Reset();
    is_triggered = true;
    pulse_length = time;
    pulse_scale = scale;
}

void Pulse::UpdatePulsing(float dt) {
    pulse_timer += dt;
    if (pulse_timer >= pulse_length) {
        pulse_timer = pulse_length;
        is_triggered = false;
    }
}

engine::Vec3 Pulse::GetPulseScale() const {
    if (pulse_length <= 0.0f) return original_scale;
    // Scale 0.2 gives 1.2 at half length and 1 at the end.
    return original_scale + engine::Vec3(1.0f) * pulse_scale * std::sin(engine::math::kPi * pulse_timer / pulse_length);
}

}  // namespace BriskoTools
