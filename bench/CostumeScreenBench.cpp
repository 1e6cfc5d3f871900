// Opening the costume screen from the menu of the whole game scene, headless: the wardrobe button's
// call (the rows built from the edition's costumes, one item model per entry, the screen's conductor
// dressed) and the frame it shows in. Between openings the screen closes by its back button and is
// torn down, untimed. The budget is 100 ms an opening.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/World.h"
#include "progression/OnboardingManager.h"
#include "round/ZorvikScene.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_OpenCostumeScreen(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    engine::Random::shared().seed(5);
    engine::Random::shuffle().seed(6);
    {
        engine::World world;
        ZorvikScene::Build(world);
        world.start();
        OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
        for (int i = 0; i < 60 * 12; ++i) world.frame(kFrame);
        CustomizationPanel* panel = CustomizationPanel::_Instance();
        CostumeScreen* screen = CostumeScreen::Instance();
        if (!panel || !screen) {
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

}  // namespace

BENCHMARK(BM_OpenCostumeScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
