// The benchmarks' shared set-up: the 720x1280 offscreen window a rendered benchmark draws into, and the optional shot of its last frame.
#pragma once
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "core/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "progression/OnboardingManager.h"
#include "round/ZorvikScene.h"

namespace bench {

// False (and the benchmark skipped) when no OpenGL context can be had.
inline bool OpenWindow(benchmark::State& state, engine::GlWindow& win, const char* title,
                       int samples = engine::GlWindow::kAutoSamples) {
    if (!win.open(title, 720, 1280, false, samples)) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    int w = 0, h = 0;
    win.drawableSize(w, h);
    engine::Screen::setWindowSize(w, h);
    // A window is open, so the interface draws too, as in the game.
    engine::Device::setHeadless(false);
    return true;
}

// Saves the frame drawn while `last` is set to `shot`, when a file is named. Added ahead of the
// renderer's own end-of-frame work, which closes capture.
inline void AddLastFrameShot(engine::World& world, const char* shot, const bool& last) {
    world.addHook(engine::FramePhase::Present, [shot, &last] {
        if (last && shot) engine::Screen::capture().save(shot);
    });
}

inline constexpr double kBenchFrame = 1.0 / 60.0;

// The shared random stream's seed: 5, or ZORVIK_BENCH_SEED=N to play another stream (a figure that
// moves with the stream is the round's, not the code's).
inline uint32_t BenchSeed() {
    const char* text = std::getenv("ZORVIK_BENCH_SEED");
    if (!text || !*text) return 5;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(text, &end, 10);
    if (*end != '\0') {
        std::fprintf(stderr, "ZORVIK_BENCH_SEED needs a whole number; playing seed 5\n");
        return 5;
    }
    return static_cast<uint32_t>(seed);
}

// Quiet, silent and seeded, so every run plays the same scene.
inline void SeedAndSilence() {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    const uint32_t seed = BenchSeed();
    engine::Random::shared().seed(seed);
    engine::Random::shuffle().seed(seed + 1);
}

// A returning player, whom the boot sequence greets with the menu; false when it never came in.
inline bool MenuAtRest(engine::World& world, const std::function<bool()>& menuIn,
                       const std::function<void()>& beforeBuild = {}) {
    SaveManager::SetInt(OnboardingManager::kStageKey, 2);
    SaveManager::SetInt(OnboardingManager::kTutorialPlayedKey, 1);
    if (beforeBuild) beforeBuild();
    ZorvikScene::Build(world);
    world.start();
    for (int i = 0; i < 60 * 12 && !menuIn(); ++i) world.frame(kBenchFrame);
    // The buttons slide to rest.
    for (int i = 0; i < 60; ++i) world.frame(kBenchFrame);
    return menuIn();
}

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One rendered benchmark at the window's size on the offscreen video driver (software GL): prepare
// builds and settles the scene in a fresh world and answers nullptr or why it cannot run; every
// iteration is then one whole frame drawn to the end. shotVar names the variable whose file gets
// the last frame.
inline void RenderedFrames(benchmark::State& state, const char* windowName, const char* shotVar,
                           const std::function<const char*(engine::World&)>& prepare,
                           const std::function<void()>& perFrame,
                           const std::function<void(const engine::Renderer&)>& report) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SeedAndSilence();
    engine::GlWindow win;
    if (!OpenWindow(state, win, windowName)) return;
    {
        engine::World world;
        bool last = false;
        AddLastFrameShot(world, std::getenv(shotVar), last);
        auto& renderer = world.system<engine::Renderer>();
        world.addHook(engine::FramePhase::Present, [&win] { win.swap(); });
        if (const char* why = prepare(world)) {
            state.SkipWithError(why);
            renderer.releaseGpu();
        } else {
            glFinish();
            // The software rasteriser shades on threads of its own: the process's CPU time counts them
            // too, and holds better than the wall clock on a busy machine.
            const double cpuStart = ProcessCpuSeconds();
            for (auto _ : state) {
                world.frame(kBenchFrame);
                glFinish();
                perFrame();
            }
            state.counters["all_threads_cpu_ms"] =
                (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
            report(renderer);
            state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
            state.counters["pixels"] = engine::Screen::width() * engine::Screen::height();
            last = true;
            world.frame(kBenchFrame);
            renderer.releaseGpu();
        }
    }
    engine::resetStatics();
    win.close();
}

}  // namespace bench
