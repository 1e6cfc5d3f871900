// Zorvik: command line, services, then the game scene.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "round/GameModeManager.h"
#include "round/ZorvikScene.h"

namespace {

void usage() {
    std::puts(
        "Usage: zorvik [--headless] [--frames N] [--data-dir DIR]\n"
        "  --headless      no window and no audio device\n"
        "  --frames N      quit after N frames\n"
        "  --data-dir DIR  keep preferences and analytics in DIR");
}

bool parseInt(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> std::string_view { return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view(); };
        if (a == "--headless") {
            config.headless = true;
        } else if (a == "--frames") {
            if (!parseInt(next(), config.frames)) {
                std::fprintf(stderr, "--frames needs a whole number of frames\n");
                return 2;
            }
        } else if (a == "--data-dir") {
            std::string_view dir = next();
            if (dir.empty()) {
                std::fprintf(stderr, "--data-dir needs a folder\n");
                return 2;
            }
            engine::DataPaths::setDataDir(std::string(dir));
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "Unknown option: %s\n", argv[i]);
            usage();
            return 2;
        }
    }

    engine::Log::info(std::string("[App] Zorvik starting") + (config.headless ? " (headless)." : "."));
    engine::Log::info("[App] Data folder: " + engine::DataPaths::dataDir().string());
    engine::Prefs::open();
    engine::Analytics::install(std::make_unique<engine::JsonLinesAnalytics>());
    ZorvikScene::Register();
    config.beforeQuit = [](engine::World&) {
        auto* manager = BriskoTools::GameModeManager::Instance();
        auto state = manager ? manager->GetGameState() : BriskoTools::GameState::GS_NONE;
        engine::Log::info("[App] Game state at quit: " + std::string(BriskoTools::ToString(state)) + ".");
    };

    int code = engine::App::run(config, [](engine::World& world) { world.loadScene(ZorvikScene::kName); });
    engine::Log::info("[App] Stopped after " + std::to_string(engine::App::framesRun()) + " frames.");
    return code;
}
