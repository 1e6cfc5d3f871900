// Opening the costume screen from the menu of the whole game scene: the wardrobe button's call (the
// rows built from the edition's costumes, one item model per entry, the screen's conductor dressed)
// and the frame it shows in, headless and drawn at 720x1280 on the offscreen video driver (software
// GL); between openings the screen closes by its back button and is torn down, untimed. The budget is
// 100 ms an opening. Then a frame of the open screen at rest, drawn, within the 16 ms frame budget.
// COSTUME_SCREEN_SHOT=file.png saves the last drawn frame to look at.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "bench/BenchWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "progression/OnboardingManager.h"
#include "round/ZorvikScene.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene twelve seconds in, past its start-up, with the tutorial done; false without a costume screen.
bool SettledGameScene(engine::World& world) {
    ZorvikScene::Build(world);
    world.start();
    OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
    for (int i = 0; i < 60 * 12; ++i) world.frame(kFrame);
    return CustomizationPanel::_Instance() && CostumeScreen::Instance();
}

void BM_OpenCostumeScreen(benchmark::State& state) {
    bench::SeedAndSilence();
    {
        engine::World world;
        const bool settled = SettledGameScene(world);
        CustomizationPanel* panel = CustomizationPanel::_Instance();
        CostumeScreen* screen = CostumeScreen::Instance();
        if (!settled) {
            state.SkipWithError("no costume screen in the game scene");
            return;
        }
        int models = 0;
        bool shown = true;
        for (auto _ : state) {
            panel->TryShowPrizeScreen();
            world.frame(kFrame);
            state.PauseTiming();
            shown = shown && screen->Showing();
            models = static_cast<int>(screen->_hatObjects.size() + screen->_bodyObjects.size() +
                                      screen->_propObjects.size());
            panel->ButtonHideCostumeScreen();
            for (int i = 0; i < 60; ++i) world.frame(kFrame);
            state.ResumeTiming();
        }
        if (!shown) state.SkipWithError("the costume screen did not open");
        state.counters["models"] = models;
    }
    engine::resetStatics();
}

// The game scene drawn into the benchmark window, at rest on its menu; nullptr (and the benchmark
// skipped) when there is no context or the menu never came.
bool StartDrawnScene(benchmark::State& state, engine::GlWindow& win, engine::World& world) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bench::SeedAndSilence();
    if (!bench::OpenWindow(state, win, "CostumeScreenBench")) return false;
    world.addHook(engine::FramePhase::Present, [&win] { win.swap(); });
    if (!SettledGameScene(world)) {
        state.SkipWithError("no costume screen in the game scene");
        return false;
    }
    return true;
}

void BM_OpenCostumeScreenRendered(benchmark::State& state) {
    engine::GlWindow win;
    {
        engine::World world;
        if (!StartDrawnScene(state, win, world)) return;
        auto& renderer = world.system<engine::Renderer>();
        CustomizationPanel* panel = CustomizationPanel::_Instance();
        CostumeScreen* screen = CostumeScreen::Instance();
        bool shown = true;
        for (auto _ : state) {
            panel->TryShowPrizeScreen();
            world.frame(kFrame);
            glFinish();
            state.PauseTiming();
            shown = shown && screen->Showing();
            panel->ButtonHideCostumeScreen();
            for (int i = 0; i < 60; ++i) world.frame(kFrame);
            glFinish();
            state.ResumeTiming();
        }
        if (!shown) state.SkipWithError("the costume screen did not open");
        renderer.releaseGpu();
    }
    engine::resetStatics();
    win.close();
}

void BM_CostumeScreenRenderedFrame(benchmark::State& state) {
    bench::RenderedFrames(
        state, "CostumeScreenBench", "COSTUME_SCREEN_SHOT",
        [](engine::World& world) -> const char* {
            if (!SettledGameScene(world)) return "no costume screen in the game scene";
            CustomizationPanel::_Instance()->TryShowPrizeScreen();
            // Slid in and glided to rest.
            for (int i = 0; i < 90; ++i) world.frame(kFrame);
            return CostumeScreen::Instance()->Showing() ? nullptr : "the costume screen did not open";
        },
        [] {}, [](const engine::Renderer&) {});
}

}  // namespace

BENCHMARK(BM_OpenCostumeScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenCostumeScreenRendered)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CostumeScreenRenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();
