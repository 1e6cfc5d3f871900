#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct Clocks {
    double now = 0, unscaledNow = 0, real = 0;
    float delta = 0, unscaledDelta = 0;
    float scale = 1;
    float fixedStep = 0.02f;
    float maxStep = 1.0f / 3.0f;
    int64_t frames = 0;
    bool inStep = false;
    double stepClock = 0;
    float stepDelta = 0;
    int targetFps = 60;
    int vsync = 1;
};

Clocks g;
ENGINE_STATIC_RESET([] { g = Clocks{}; });

}  // namespace

float Time::delta() { return g.inStep ? g.stepDelta : g.delta; }
float Time::unscaledDelta() { return g.unscaledDelta; }
float Time::now() { return static_cast<float>(g.inStep ? g.stepClock : g.now); }
float Time::unscaledNow() { return static_cast<float>(g.unscaledNow); }
float Time::real() { return static_cast<float>(g.real); }
double Time::nowPrecise() { return g.inStep ? g.stepClock : g.now; }
double Time::realPrecise() { return g.real; }
double Time::unscaledNowPrecise() { return g.unscaledNow; }
double Time::frameStamp() { return g.now; }
float Time::scale() { return g.scale; }
void Time::setScale(float s) { g.scale = (s > 0 && std::isfinite(s)) ? s : 0.0f; }
float Time::fixedStep() { return g.fixedStep; }
void Time::setFixedStep(float s) { g.fixedStep = std::max(s, 0.0001f); }
float Time::unscaledFixedStep() { return g.scale > 0 ? g.fixedStep / g.scale : g.fixedStep; }
float Time::maxStep() { return g.maxStep; }
void Time::setMaxStep(float s) { g.maxStep = std::max(s, 0.0001f); }
int64_t Time::frameCount() { return g.frames; }
bool Time::inPhysicsStep() { return g.inStep; }
int Time::targetFrameRate() { return g.targetFps; }
void Time::setTargetFrameRate(int fps) { g.targetFps = fps; }
int Time::vSyncCount() { return g.vsync; }
void Time::setVSyncCount(int n) { g.vsync = n; }

void Time::beginFrame(double realDt) {
    realDt = std::max(0.0, realDt);
    g.frames++;
    g.real += realDt;
    g.unscaledDelta = static_cast<float>(std::min(realDt, static_cast<double>(g.maxStep)));
    g.delta = g.unscaledDelta * g.scale;
    g.unscaledNow += g.unscaledDelta;
    g.now += g.delta;
}

void Time::beginPhysicsStep(double fixedClock, float step) {
    g.inStep = true;
    g.stepClock = fixedClock;
    g.stepDelta = step;
}

void Time::endPhysicsStep() { g.inStep = false; }

}  // namespace engine
