// The idle menu with its three banner rows (the coin ad, a beaten rival, the prize's progress) over
// the empty crossroad, drawn at 720x1280 on the offscreen video driver (software GL). Timing starts
// once the rows have slid to rest; the buttons keep pulsing throughout.
// MENU_BANNERS_SHOT=file.png saves the last frame to look at.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/BenchWindow.h"
#include "progression/BannerServices.h"
#include "progression/MenuBanners.h"
#include "progression/UI.h"

namespace {

constexpr int kFrames = 60 * 2;

void BM_MenuWithBannersRenderedFrame(benchmark::State& state) {
    bench::RenderedFrames(
        state, "MenuBannersBench", "MENU_BANNERS_SHOT",
        [](engine::World& world) -> const char* {
            auto menuIn = [] { return UI::Instance() && UI::Instance()->MenuItemsShown(); };
            const bool in = bench::MenuAtRest(world, menuIn, [] {
                BannerRival rival;
                rival.hasRival = true;
                rival.hasBeatRival = true;
                rival.score = 120;
                BannerServices::currentRival = [rival] { return std::optional<BannerRival>(rival); };
            });
            MenuBanners* banners = MenuBanners::Instance();
            if (!in || !banners) return "the menu never came in";
            banners->ShowRows({BannerKind::Ad, BannerKind::Rival, BannerKind::Prize});
            for (int i = 0; i < 90; ++i) world.frame(bench::kBenchFrame);
            return nullptr;
        },
        [] {}, [](const engine::Renderer&) {});
}
BENCHMARK(BM_MenuWithBannersRenderedFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
