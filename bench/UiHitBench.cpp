// The interface's tap test on the whole game scene, headless, once the menu has come in: the game asks it
// for every tap and every touched frame. Held fixed: the menu at rest (no frame runs while timing) and
// the point, the Play button. Argument 0: every query after an interface edit, so each one walks and
// lays out the interface; 1: queries repeated within one frame, answered from that frame's walk.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/BenchWindow.h"
#include "core/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEdits.h"
#include "progression/OnboardingManager.h"
#include "progression/UI.h"
#include "round/ZorvikScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_UiHitsAt(benchmark::State& state) {
    const bool repeated = state.range(0) != 0;
    bench::SeedAndSilence();
    {
        engine::World world;
        auto menuIn = [] { return UI::Instance() && UI::Instance()->MenuItemsShown(); };
        bench::MenuAtRest(world, menuIn);
        const std::optional<engine::Vec2> play =
            UI::Instance() ? UI::Instance()->PlayButtonPoint() : std::nullopt;
        if (!menuIn() || !play) {
            state.SkipWithError("the menu never came in");
        } else {
            size_t hits = 0;
            for (auto _ : state) {
                if (!repeated) engine::ui::UiEdits::note();
                hits = engine::ui::Ui::hitsAt(*play).size();
                benchmark::DoNotOptimize(hits);
            }
            state.counters["hits"] = static_cast<double>(hits);
        }
    }
    engine::resetStatics();
}
BENCHMARK(BM_UiHitsAt)->ArgName("repeated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
