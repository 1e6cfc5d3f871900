// A side-to-side sway: scale degrees times a sine over each length, once or repeating.
#pragma once
#include "engine/math/Math.h"

namespace BriskoTools {

struct Tilt {
    bool is_triggered = false;
    float pulse_timer = 0.0f;
    float pulse_length = 0.0f;
    float pulse_scale = 1.0f;
    engine::Vec3 original_scale{1.0f};
    bool once = true;
    // Stored, never read.
    float angle = 0.0f;

    void Reset();
    void SetAngle(float a) { angle = a; }
    // Takes effect at once: the running timer against the new length.
    void SetDuration(float time) { pulse_length = time; }
    void TriggerTilt(float scale, float time, bool do_once);
    bool IsTilting() const { return is_triggered; }
    // Past the length a one-off sway holds and ends, a repeating one starts over.
    void UpdateTilting(float dt);
    // Degrees.
    float GetTiltAngle() const;
};

}  // namespace BriskoTools
