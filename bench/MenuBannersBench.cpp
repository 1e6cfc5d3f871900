// The idle menu with its three banner rows (the coin ad, a beaten rival, the prize's progress) over
// the empty crossroad, drawn at 720x1280 on the offscreen video driver (software GL). Timing starts
// once the rows have slid to rest; the buttons keep pulsing throughout.
// MENU_BANNERS_SHOT=file.png saves the last frame to look at.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

#include "bench/BenchWindow.h"
#include "core/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "progression/BannerServices.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "progression/UI.h"
#include "round/ZorvikScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 60 * 2;

void BM_MenuWithBannersRenderedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    engine::Random::shared().seed(5);
    engine::Random::shuffle().seed(6);
    engine::GlWindow win;
    if (!bench::OpenWindow(state, win, "MenuBannersBench")) return;
    {
        engine::World world;
        const char* shot = std::getenv("MENU_BANNERS_SHOT");
        bool last = false;
        bench::AddLastFrameShot(world, shot, last);
        auto& renderer = world.system<engine::Renderer>();
        world.addHook(engine::FramePhase::Present, [&win] { win.swap(); });
        SaveManager::SetInt(OnboardingManager::kStageKey, 2);
        SaveManager::SetInt(OnboardingManager::kTutorialPlayedKey, 1);
        BannerRival rival;
        rival.hasRival = true;
        rival.hasBeatRival = true;
        rival.score = 120;
        BannerServices::currentRival = [rival] { return std::optional<BannerRival>(rival); };
        ZorvikScene::Build(world);
        world.start();
        auto menuIn = [] { return UI::Instance() && UI::Instance()->MenuItemsShown(); };
        for (int i = 0; i < 60 * 12 && !menuIn(); ++i) world.frame(kFrame);
        MenuBanners* banners = MenuBanners::Instance();
        if (!menuIn() || !banners) {
            state.SkipWithError("the menu never came in");
            return;
        }
        banners->ShowRows({BannerKind::Ad, BannerKind::Rival, BannerKind::Prize});
        for (int i = 0; i < 90; ++i) world.frame(kFrame);
        glFinish();
        for (auto _ : state) {
            world.frame(kFrame);
            glFinish();
        }
        state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
        last = true;
        world.frame(kFrame);
        renderer.releaseGpu();
    }
    engine::resetStatics();
    win.close();
}
BENCHMARK(BM_MenuWithBannersRenderedFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
