// The library's own game clock: a speed in 32nds laid over the engine's frame time, with an optional
// timed sleep after which it returns to normal speed.
#pragma once

namespace QvLib {

class QvTime {
  public:
    enum class TimeSpeed {
        Sleep = 0,
        SuperSlowMo = 1,
        SlowMo = 2,
        Eiegth = 4,
        Half = 16,
        Normal = 32,
        Double = 64,
        Quadruple = 128,
        SuperSpeed = 256,
    };
    static constexpr float FRAME_SLEEP = 0.133f;

    static inline TimeSpeed _speedMultiplier = TimeSpeed::Normal;
    static inline float _sleepTime = 0.0f;

    static float _timeSpeedMultiplier() { return static_cast<float>(_speedMultiplier) / 32.0f; }
    static float deltaTime();
    static float fixedDeltaTime();
    // The engine's game time; the library's speed does not touch it.
    static float time();

    static void SetTimeSpeed(TimeSpeed speed) { _speedMultiplier = speed; }
    static void SetTimeSpeed(TimeSpeed speed, float duration) {
        _speedMultiplier = speed;
        _sleepTime = duration;
    }
    // Once a frame by its user: counts the sleep down on the engine's frame time.
    static void UpdateSleep();
};

}  // namespace QvLib
