/*
 * Alternates an element between resting and wiggling, with one timer measuring both phases. Each
 * switch of phase sets the timer back to zero, and onFrame advances it only while there is an item
 * to move.
 */
#include "core/JiggleImage.h"

#include "engine/time/Time.h"

namespace {

// A decaying wiggle that ends upright.
engine::Curve defaultWiggle() {
    return engine::Curve({{0, 0, 0, 0},
                          {0.125f, 1, 0, 0},
                          {0.375f, -0.8f, 0, 0},
                          {0.625f, 0.5f, 0, 0},
                          {0.875f, -0.2f, 0, 0},
                          {1, 0, 0, 0}});
}

}  // namespace

JiggleImage::JiggleImage() : jiggleCurve(defaultWiggle()) {}

void JiggleImage::onEnabled() {
    Reset();
}

void JiggleImage::Reset() {
    _timer = 0;
    _jiggling = false;
}

void JiggleImage::TriggerJiggle() {
    // Without triggerOnly the timeout alone starts wiggles, so the call does nothing.
    if (!triggerOnly) return;
    _jiggling = true;
    _timer = 0;
}

void JiggleImage::onFrame() {
    if (!itemToJiggle) return;
    const float dt = engine::Time::delta();
    _timer += dt;
    if (_jiggling && _timer <= jiggleDuration) {
        // With a duration of 2, a timer of 0.25 gives phase 0.125, where the default curve is 1:
        // the full 45 degrees.
        const float phase = jiggleDuration > 0 ? _timer / jiggleDuration : 1.0f;
        const float angle = jiggleCurve.evaluate(phase) * jiggleAngle;
        itemToJiggle->setRotationZ(angle);
    } else if (_jiggling) {
        _jiggling = false;
        _timer = 0;
    } else if (_timer > jiggleTimeoutDuration && !triggerOnly) {
        _jiggling = true;
        _timer = 0;
    } else {
        const engine::Quat upright(1, 0, 0, 0);
        // Turns by a fraction of what remains: a 0.02 s frame covers a tenth.
        itemToJiggle->setRotation(engine::math::slerp(itemToJiggle->rotation(), upright, kSettleRate * dt));
    }
}
