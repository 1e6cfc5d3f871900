// The game's clocks: scaled and unscaled frame time, real time, time scale and the fixed step.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame step (inside a physics step: the fixed step).
    static float delta();
    static float unscaledDelta();
    // Scaled time since start (inside a physics step: the fixed-step clock).
    static float now();
    static float unscaledNow();
    // True real time since start, unclamped.
    static float real();
    static double nowPrecise();
    static double realPrecise();
    static double unscaledNowPrecise();
    // The frame's scaled stamp, fixed for the whole frame (also inside physics steps).
    static double frameStamp();

    static float scale();
    // Any time; the last writer wins; applies from the next frame's delta.
    static void setScale(float s);
    static float fixedStep();
    // Effective from the next physics step, even within the frame.
    static void setFixedStep(float s);
    // The fixed step divided by the time scale: what one step takes in real time.
    static float unscaledFixedStep();
    static float maxStep();
    static void setMaxStep(float s);
    static int64_t frameCount();
    static bool inPhysicsStep();

    // Target frame pacing of the windowed loop.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int n);

private:
    friend class World;
    static void beginFrame(double realDt);
    static void beginPhysicsStep(double fixedClock, float step);
    static void endPhysicsStep();
};

}  // namespace engine
