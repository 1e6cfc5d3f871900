// The 720x1280 offscreen window a rendered benchmark draws into, and the optional shot of its last frame.
#pragma once
#include <benchmark/benchmark.h>

#include "engine/platform/Device.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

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

}  // namespace bench
