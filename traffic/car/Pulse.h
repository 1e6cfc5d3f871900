// A uniform scale pulse: from 1 up to 1 + scale at mid-pulse and back to 1 over its length.
#pragma once
#include "engine/math/Math.h"

namespace BriskoTools {

struct Pulse {
    bool is_triggered = false;
    float pulse_timer = 0.0f;
    float pulse_length = 0.0f;
    float pulse_scale = 1.0f;
    engine::Vec3 original_scale{1.0f};

    void Reset();
    void TriggerPulse(float scale, float time);
    bool IsPulsing() const { return is_triggered; }
    // Advances the timer; at the length it holds there and the pulse ends.
    void UpdatePulsing(float dt);
    engine::Vec3 GetPulseScale() const;
};

}  // namespace BriskoTools
