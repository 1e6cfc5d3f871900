/*
 * Scales the engine's frame and fixed steps by the library's speed, and ends a timed sleep by
 * restoring normal speed.
 */
#include "core/qvlib/QvTime.h"

#include "engine/core/StaticReset.h"
#include "engine/time/Time.h"

namespace QvLib {

namespace {
ENGINE_STATIC_RESET([] {
    QvTime::_speedMultiplier = QvTime::TimeSpeed::Normal;
    QvTime::_sleepTime = 0.0f;
});
}  // namespace

float QvTime::deltaTime() { return engine::Time::delta() * _timeSpeedMultiplier(); }
float QvTime::fixedDeltaTime() { return engine::Time::fixedStep() * _timeSpeedMultiplier(); }
float QvTime::time() { return engine::Time::now(); }

void QvTime::UpdateSleep() {
    if (_sleepTime <= 0.0f) return;
    // Uses engine time because deltaTime() is 0 at speed Sleep and the countdown would never
    // finish.
    _sleepTime -= engine::Time::delta();
    if (_sleepTime <= 0.0f) {
        _sleepTime = 0.0f;
        _speedMultiplier = TimeSpeed::Normal;
    }
}

}  // namespace QvLib
