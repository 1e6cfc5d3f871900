// Zorvik: command line, services, then the game scene.
#include <charconv>
#include <optional>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DeepLinkLogger.h"
#include "core/DeepLinkManager.h"
#include "core/SplashScene.h"
#include "engine/core/Log.h"
#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/time/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DeepLinks.h"
#include "engine/platform/LocalAds.h"
#include "engine/platform/LocalShare.h"
#include "engine/platform/Share.h"
#include "engine/platform/Url.h"
#include "engine/platform/XdgUrlOpener.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/ui/UiCheckScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "round/DevRoundScript.h"
#include "round/GameModeManager.h"
#include "round/ConductorCheckScene.h"
#include "round/PhotoCheckScene.h"
#include "round/QueueCheckScene.h"
#include "round/Nightcycle.h"
#include "round/ZorvikScene.h"
#include "progression/DevScreenScript.h"
#include "round/pickups/DevPrizeScript.h"
#include "traffic/dev/CarShowroomScene.h"
#include "traffic/dev/DevCarSpawner.h"
#if ZORVIK_DEBUG_MENU
#include "round/debug/DebugMenuWindow.h"
#endif

namespace {

// A seeded run's calendar: a fixed start that moves on with the game's unscaled time, so what the
// date decides (the jobs' draw and refresh, the daily check) repeats as well.
class SeededWallClock : public engine::WallClock {
  public:
    // The elapsed seconds become ticks and the cast drops any part of a tick: 2.5 seconds into the
    // run the answer is start_ plus 2.5 times kTicksPerSecond. Nothing here reads the machine's
    // clock.
    std::int64_t nowUtc() const override {
        return start_ + static_cast<std::int64_t>(engine::Time::unscaledNowPrecise() * engine::kTicksPerSecond);
    }
    // Zero for whatever moment is asked, so local time equals UTC and a replay does not depend on
    // the machine's time zone.
    std::int64_t utcOffset(std::int64_t) const override { return 0; }

  private:
    // Noon leaves twelve hours of running before the date changes. The log line in main spells
    // this moment out as text, so the two have to be changed together.
    const std::int64_t start_ = engine::toTicks(2026, 1, 1, 12);
};

// The text is written by hand: a new option needs a branch in main's loop and its lines here, and
// the limits and defaults quoted here are kept in the parsers and in main. puts adds the last
// newline itself.
void usage() {
    std::puts(
        "Usage: zorvik [--headless] [--frames N] [--data-dir DIR] [--size WxH]\n"
        "              [--screenshot FILE [--screenshot-frame N]] [--scene NAME] [--deeplink URL]\n"
        "              [--spawn LANES] [--autoplay [--autoplay-shot score=N|gameover|emergency=S|timeout=S|jobs]]\n"
        "              [--seed N]\n"
        "              [--verbose] [--prize KIND] [--time-of-day WHEN] [--screen NAME]\n"
        "              [--language ID]\n"
        "  --headless            no window and no audio device\n"
        "  --frames N            quit after N frames\n"
        "  --data-dir DIR        keep preferences and analytics in DIR\n"
        "  --size WxH            window size (headless: virtual screen size); default 540x960\n"
        "  --screenshot FILE     save the finished last frame as PNG (or JPEG for .jpg/.jpeg); needs a\n"
        "                        window (SDL_VIDEODRIVER=offscreen works), not --headless\n"
        "  --screenshot-frame N  take the screenshot at frame N instead\n"
        "  --scene NAME          start in scene NAME instead of the splash (e.g. Zorvik, RenderCheck, UiCheck, Cars, Queue,\n"
        "                        Conductor, Wardrobe, Photo)\n"
        "  --deeplink URL        the address the game was launched with\n"
        "  --spawn LANES         development: cars on these lanes, e.g. S0,N2,E1 (road N/E/S/W, lane 0-4,\n"
        "                        each lane once)\n"
        "  --autoplay            development: plays rounds by itself (clicks Play, taps waiting cars)\n"
        "  --autoplay-shot WHEN  development: save the --screenshot when the score reaches N, S real seconds\n"
        "                        (default 0.5) into the slow-motion game over (gameover=S), or S game\n"
        "                        seconds into an emergency (emergency=S: its sign shows from 1, its cars\n"
        "                        set off at 3), or S real seconds into a time-out (timeout=S, with\n"
        "                        --screen timeout), or once the game-over card is back from the jobs\n"
        "                        screen (jobs, with --screen jobs), then quit\n"
        "  --seed N              development: seed every random source and start the calendar at a fixed\n"
        "                        moment, so a run can be replayed\n"
        "  --verbose             also log the debug lines (every contact, every sound)\n"
        "  --prize KIND          development: 1.5 s in, the prize screen on a coin gift (coins) or a free\n"
        "                        item (item), or a coin rain onto the road (rain)\n"
        "  --screen NAME         development: 3 s in, the settings (settings), jobs screen (jobs) or prize\n"
        "                        vendor (vendor), the pause screen once a round plays (pause), a rewarded\n"
        "                        ad (ad), the three menu banner rows (banners), the debug menu (debug), or\n"
        "                        the costume screen (costume; costume=N steps N costumes on; photo\n"
        "                        presses its camera button a second after it opened); with\n"
        "                        --autoplay, timeout spends the time-out whenever the meter is full, and\n"
        "                        share shares the round at its first score and quits once the share has\n"
        "                        answered, and jobs opens the jobs screen from the menu at the first\n"
        "                        round's end and closes it 2 s later\n"
        "  --language ID         development: show the game in language ID (en, ja, ar, ...) without storing it\n"
        "  --time-of-day WHEN    development: the game's day starts at dawn, day, dusk or night");
}

// Development: puts the game scene's day at one of its keyframes as soon as the scene is up.
class DevTimeOfDay : public engine::Component {
  public:
    // Handed to JumpTo as it is; main sets it to 0 for dawn, 1 for day, 2 for dusk or 3 for night.
    int keyframe = 0;
    void onFrame() override {
        Nightcycle* cycle = engine::Scene::findFirst<Nightcycle>();
        // The splash may still be showing, or the cycle may not have its keyframes yet; returning
        // leaves this object alive to try again on the next frame.
        if (!cycle || cycle->_timeframes.empty()) return;
        cycle->JumpTo(keyframe);
        // The jump happens once. If the object stayed, it would put the day back at the keyframe
        // on every frame and time would stand still.
        engine::destroy(object());
    }
};

// Takes a whole, non-negative decimal number and nothing around it: "12x" fails because reading
// stops before the end, and an empty or overflowing text fails through ec. "-3" is refused only
// after it was written to out, so out may be used only when the answer is true.
bool parseInt(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// "540x960": both sides at least 1 and at most 16384 pixels.
bool parseSize(std::string_view s, int& w, int& h) {
    // The first x splits the text: in "540x960" it is at 3, giving "540" and "960". A second x, as
    // in "540x960x2", stays in the height part and makes parseInt refuse it.
    size_t x = s.find('x');
    int64_t a = 0, b = 0;
    if (x == std::string_view::npos || !parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b))
        return false;
    // Checked on the 64-bit values, before the casts, so a huge number cannot wrap into a valid
    // int. w and h are written only after this, and a refused text leaves them as they were.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "score=N" sets score; "gameover" or "gameover=S" (real seconds, 0 to 60) sets seconds;
// "emergency=S" (game seconds into an emergency, 0 to 60) sets intoEmergency; "timeout=S" (real seconds
// into a time-out, 0 to 60) sets intoTimeOut.
bool parseShotMoment(std::string_view s, int& score, float& seconds, float& intoEmergency, float& intoTimeOut) {
    int64_t n = 0;
    if (s.starts_with("score=")) {
        if (!parseInt(s.substr(6), n) || n > 1000000) return false;
        score = static_cast<int>(n);
        return true;
    }
    // Writes nothing, so the caller's preset seconds stay in force.
    if (s == "gameover") return true;
    const bool emergency = s.starts_with("emergency=");
    const bool timeOut = s.starts_with("timeout=");
    if (!emergency && !timeOut && !s.starts_with("gameover=")) return false;
    // Skips the prefix that matched: "emergency=" has 10 characters, "timeout=" 8 and "gameover="
    // 9, so "timeout=2.5" leaves "2.5". A renamed prefix needs its length changed here.
    const std::string_view v = s.substr(emergency ? 10 : timeOut ? 8 : 9);
    float f = 0.0f;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The range is written as a negated test because from_chars also reads "nan": every comparison
    // with it is false, so this form refuses it where f < 0 || f > 60 would let it pass.
    if (ec != std::errc() || p != v.data() + v.size() || !(f >= 0.0f && f <= 60.0f)) return false;
    (emergency ? intoEmergency : timeOut ? intoTimeOut : seconds) = f;
    return true;
}

// Empty when the assets folder can be read, else why not.
std::string assetsProblem(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // With an error_code these calls report failure through their result instead of throwing, so
    // main can turn a bad folder into a log line and an exit code.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "it does not exist";
    if (!fs::is_directory(dir, ec)) return "it is not a folder";
    // Opening the folder is the real test of reading it: a folder that exists but may not be
    // listed sets ec here, and the system's own message becomes the reason.
    fs::directory_iterator it(dir, ec);
    if (ec) return ec.message();
    return {};
}

std::string sceneList() {
    std::string names;
    // The separator goes before each name but the first, so two names come out as "A, B" with
    // nothing trailing.
    for (const std::string& n : engine::World::sceneNames()) names += (names.empty() ? "" : ", ") + n;
    return names;
}

}  // namespace

// Works in a fixed order: read the options, check how they combine, register the scenes, check the
// assets, seed, then run. Wrong options exit with 2 and an unreadable assets folder with 1;
// otherwise the app's own code is returned.
int main(int argc, char** argv) {
    engine::AppConfig config;
    std::string scene = ZorvikScene::kName;
    bool sceneGiven = false;
    // -1 stands for not given, since 0 is a real choice (dawn).
    int timeOfDay = -1;
    std::vector<DevCarSpawner::LaneRef> spawnLanes;
    bool autoplay = false;
    std::string autoplayShot;
    int shotScore = -1;
    std::optional<DevPrizeScript::Kind> prize;
    std::optional<DevScreenScript::Screen> screen;
    int costumeSteps = 0;
    std::string language;
    float shotSeconds = 0.5f;
    float shotIntoEmergency = -1.0f;
    float shotIntoTimeOut = -1.0f;
    // Signed and 64 bits wide so that -1 can mean no seed while the full range from 0 to
    // 4294967295 stays usable.
    int64_t seed = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option. At the end of the line it gives an empty view, which makes a missing value
        // look like an empty one to the checks below. It takes what follows even when that starts
        // with dashes.
        auto next = [&]() -> std::string_view {
            return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        };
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
        } else if (a == "--size") {
            if (!parseSize(next(), config.width, config.height)) {
                std::fprintf(stderr, "--size needs WIDTHxHEIGHT in pixels, e.g. 540x960\n");
                return 2;
            }
            config.sizeGiven = true;
        } else if (a == "--screenshot") {
            std::string_view file = next();
            if (file.empty()) {
                std::fprintf(stderr, "--screenshot needs a file name\n");
                return 2;
            }
            config.screenshotPath = std::string(file);
        } else if (a == "--screenshot-frame") {
            // parseInt lets 0 through, so the lower bound of 1 is tested here.
            if (!parseInt(next(), config.screenshotFrame) || config.screenshotFrame < 1) {
                std::fprintf(stderr, "--screenshot-frame needs a frame number from 1\n");
                return 2;
            }
        } else if (a == "--time-of-day") {
            const std::string_view when = next();
            const char* names[] = {"dawn", "day", "dusk", "night"};
            // Cleared for an option given twice: after "dusk" a second, misspelt value would
            // otherwise keep the 2 and pass the check below.
            timeOfDay = -1;
            // The position in names is the keyframe DevTimeOfDay jumps to, so the order of the
            // names matters.
            for (int k = 0; k < 4; ++k)
                if (when == names[k]) timeOfDay = k;
            if (timeOfDay < 0) {
                std::fprintf(stderr, "--time-of-day needs dawn, day, dusk or night\n");
                return 2;
            }
        } else if (a == "--scene") {
            std::string_view name = next();
            if (name.empty()) {
                std::fprintf(stderr, "--scene needs a scene name\n");
                return 2;
            }
            scene = std::string(name);
            // Kept apart from the name, because asking for the default scene by name must still
            // bypass the splash.
            sceneGiven = true;
        } else if (a == "--deeplink") {
            std::string_view url = next();
            if (url.empty()) {
                std::fprintf(stderr, "--deeplink needs a URL\n");
                return 2;
            }
            engine::DeepLinks::setLaunchUrl(url);
        } else if (a == "--spawn") {
            std::string why;
            auto lanes = DevCarSpawner::Parse(next(), &why);
            if (!lanes) {
                std::fprintf(stderr, "--spawn needs lanes like S0,N2,E1: %s\n", why.c_str());
                return 2;
            }
            spawnLanes = std::move(*lanes);
        } else if (a == "--seed") {
            // The upper bound is 4294967295, the largest 32-bit unsigned value.
            if (!parseInt(next(), seed) || seed > 0xFFFFFFFFll) {
                std::fprintf(stderr, "--seed needs a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else if (a == "--verbose") {
            engine::Log::setVerbose(true);
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--autoplay-shot") {
            autoplayShot = std::string(next());
            // "jobs" carries no number, so it is let through before the parser. A missing value is
            // empty and fails there, which is why a non-empty autoplayShot later means that the
            // option was given.
            if (autoplayShot != "jobs" &&
                !parseShotMoment(autoplayShot, shotScore, shotSeconds, shotIntoEmergency, shotIntoTimeOut)) {
                std::fprintf(stderr, "--autoplay-shot needs score=N, gameover, gameover=S, emergency=S, timeout=S or jobs\n");
                return 2;
            }
        } else if (a == "--prize") {
            prize = DevPrizeScript::Parse(next());
            if (!prize) {
                std::fprintf(stderr, "--prize needs coins, item or rain\n");
                return 2;
            }
        } else if (a == "--screen") {
            const std::string_view name = next();
            screen = DevScreenScript::Parse(name);
            if (!screen) {
                std::fprintf(stderr, "--screen needs settings, jobs, vendor, pause, ad, banners, debug, timeout, share, costume, costume=N or photo\n");
                return 2;
            }
            // Parse has already accepted the name; this reads the same text again for the N in
            // costume=N. Names without a step count give 0.
            costumeSteps = DevScreenScript::CostumeSteps(name).value_or(0);
        } else if (a == "--language") {
            language = std::string(next());
            if (!DevScreenScript::LanguageIndex(language)) {
                std::fprintf(stderr, "--language needs one of the settings' language ids\n");
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "Unknown option: %s\n", argv[i]);
            usage();
            return 2;
        }
    }
    // Has to come before the autoplay part below, which empties screenshotPath and would hide the
    // conflict from this check.
    if (config.headless && !config.screenshotPath.empty()) {
        std::fprintf(stderr,
                     "--screenshot cannot be used with --headless: nothing is drawn headless. Use a window, "
                     "e.g. SDL_VIDEODRIVER=offscreen\n");
        return 2;
    }
    // The file name is moved along and never copied, so one owner at most takes the picture: the
    // app through config.screenshotPath, the round script through this path, or the screen script
    // through jobsShotPath.
    std::string autoplayShotPath;
    if (!autoplayShot.empty()) {
        if (!autoplay || config.screenshotPath.empty()) {
            std::fprintf(stderr, "--autoplay-shot needs --autoplay and --screenshot FILE\n");
            return 2;
        }
        // An optional without a value compares unequal to Jobs, so leaving out --screen is refused
        // as well.
        if (autoplayShot == "jobs" && screen != DevScreenScript::Screen::Jobs) {
            std::fprintf(stderr, "--autoplay-shot jobs needs --screen jobs\n");
            return 2;
        }
        // The script takes the picture itself, at its moment.
        autoplayShotPath = std::exchange(config.screenshotPath, std::string());
    }
    // The jobs screen's script knows when the card is back.
    std::string jobsShotPath;
    // From here DevRoundScript gets an empty path and DevScreenScript the file name.
    if (autoplayShot == "jobs") jobsShotPath = std::exchange(autoplayShotPath, std::string());
    // An autoplay shot has already emptied the path and passes without a frame number. A plain
    // screenshot needs a known frame to be taken at: its own, or the last of a limited run.
    if (!config.screenshotPath.empty() && config.screenshotFrame < 0 && config.frames < 1) {
        std::fprintf(stderr, "--screenshot needs --frames N (at least 1) or --screenshot-frame N\n");
        return 2;
    }
    // The scenes are looked up by name, so all the registering has to be done before hasScene and
    // loadScene are asked for one.
    ZorvikScene::Register();
    SplashScene::Register();
    // A launch opens on the maker's logo; the development runs go straight to the game.
    if (!sceneGiven && !autoplay && !prize && spawnLanes.empty()) scene = SplashScene::kName;
    // Only a launch through the splash fades its logo off the game and offers the update promotion.
    ZorvikScene::SetStartUp(scene == SplashScene::kName ? ZorvikScene::StartUp::Shown : ZorvikScene::StartUp::Skipped);
    engine::RenderCheckScene::registerScene();
    engine::ui::UiCheckScene::registerScene();
    CarShowroomScene::Register();
    QueueCheckScene::Register();
    ConductorCheckScene::Register();
    PhotoCheckScene::Register();
    // Tested after the last registration, so that the list printed with the error is complete.
    if (!engine::World::hasScene(scene)) {
        std::fprintf(stderr, "Unknown scene: %s. The scenes are: %s\n", scene.c_str(), sceneList().c_str());
        return 2;
    }
    const std::filesystem::path assets = engine::DataPaths::assetsDir();
    // Comes before the preferences are opened and the app runs, so a wrong folder ends the launch
    // with a reason instead of failing somewhere inside a scene.
    if (const std::string why = assetsProblem(assets); !why.empty()) {
        engine::Log::error("[App] Cannot read the assets folder " + assets.string() + ": " + why +
                           ". Set ZORVIK_ASSETS to the game's assets folder.");
        return 1;
    }
    // Seed 0 counts as given. The seeding is done ahead of App::run, so what the scenes draw while
    // they are built repeats too.
    if (seed >= 0) {
        engine::Random::seedAll(seed);
        engine::Log::info("[App] Random sources seeded with " + std::to_string(seed) + ".");
        // The clock is given this object's address, so it is static: a plain local would be gone
        // at the end of this block while the clock still pointed to it.
        static SeededWallClock calendar;
        engine::Clock::setWall(&calendar);
        engine::Log::info("[App] The calendar starts at 2026-01-01 12:00 UTC.");
    }

    engine::Log::info(std::string("[App] Zorvik starting") + (config.headless ? " (headless)." : "."));
    engine::Log::info("[App] Data folder: " + engine::DataPaths::dataDir().string());
    // Opened only after the option loop, because --data-dir decides where the preferences and the
    // analytics are kept.
    engine::Prefs::open();
    engine::Analytics::install(std::make_unique<engine::JsonLinesAnalytics>());
    // Declared out here because two callbacks share it: the set-up fills it when --spawn was given
    // and beforeQuit reads it. It has to outlive the run, as both hold it by reference.
    engine::Handle<DevCarSpawner> spawner;
    config.beforeQuit = [&spawner](engine::World&) {
        if (spawner) spawner->LogScreenPositions();
        // A scene such as the car showroom may have no mode manager, and a manager may have no
        // mode yet; both cases are logged as GS_NONE.
        auto* manager = BriskoTools::GameModeManager::Instance();
        const auto* mode = manager ? manager->GetGameMode() : nullptr;
        auto state = mode ? mode->GetGameState() : BriskoTools::GameState::GS_NONE;
        engine::Log::info("[App] Game state at quit: " + std::string(BriskoTools::ToString(state)) + ".");
    };

#if ZORVIK_DEBUG_MENU
    config.overlay = DebugMenuWindow::Overlay();
#endif
    config.iconSize = 64;
    config.icon = SplashScene::Icon(config.iconSize);
    // Sets up the new world: services first, then the scene, so that whatever asks for links, ads
    // or sharing during its load finds them installed. The development objects follow the scene.
    int code = engine::App::run(config, [&](engine::World& world) {
        // The local stand-ins for the platform's services; which ones depends on having a window.
        engine::Url::install(std::make_unique<engine::XdgUrlOpener>());
        // A headless run gets an empty Clipboard, a windowed one SDL's.
        engine::Share::install(std::make_unique<engine::LocalShare>(
            engine::Device::headless() ? engine::LocalShare::Clipboard{} : engine::LocalShare::sdlClipboard()));
        engine::Ads::install(engine::LocalAds::fromConfig(engine::Device::headless()));
        engine::DeepLinks::watchFile();
        auto& links = world.create("DeepLinkManager");
        links.add<DeepLinkLogger>().ENABLED = true;
        links.add<DeepLinkManager>();
        world.loadScene(scene);
        if (timeOfDay >= 0) {
            auto& dev = world.create("DevTimeOfDay");
            // With --time-of-day alone the launch still goes through the splash, so this object
            // must survive the change to the game scene, where it finds its cycle.
            world.keepAcrossScenes(dev);
            dev.add<DevTimeOfDay>().keyframe = timeOfDay;
        }
        if (autoplay) {
            // Kept, so the game scene's load does not take it away.
            auto& player = world.create("DevRoundScript");
            world.keepAcrossScenes(player);
            auto& script = player.add<DevRoundScript>();
            script.shotPath = autoplayShotPath;
            script.shotAtScore = shotScore;
            script.shotIntoGameOver = shotSeconds;
            // With no --screen both comparisons are false, so the script uses neither the time-out
            // nor the share.
            script.useTimeOut = screen == DevScreenScript::Screen::TimeOut;
            script.useShare = screen == DevScreenScript::Screen::Share;
            script.shotIntoEmergency = shotIntoEmergency;
            script.shotIntoTimeOut = shotIntoTimeOut;
        }
        if (prize) {
            auto& obj = world.create("DevPrizeScript");
            world.keepAcrossScenes(obj);
            obj.add<DevPrizeScript>().kind = *prize;
        }
        // A language alone also needs the script; its screen is then None.
        if (screen || !language.empty()) {
            auto& obj = world.create("DevScreenScript");
            world.keepAcrossScenes(obj);
            auto& s = obj.add<DevScreenScript>();
            s.screen = screen.value_or(DevScreenScript::Screen::None);
            s.atRoundEnd = autoplay;
            s.shotPath = jobsShotPath;
            s.costumeSteps = costumeSteps;
            s.language = language;
        }
        // Leaves the whole set-up when no lanes were asked for, so anything added for every launch
        // belongs above this line.
        if (spawnLanes.empty()) return;
        // Kept, so the game scene's load does not take it away.
        auto& obj = world.create("DevCarSpawner");
        world.keepAcrossScenes(obj);
        auto& s = obj.add<DevCarSpawner>();
        s.lanes = spawnLanes;
        // Lets beforeQuit reach the spawner; without --spawn the handle stays empty and the
        // positions are not logged.
        spawner = s;
    });
    engine::Log::info("[App] Stopped after " + std::to_string(engine::App::framesRun()) + " frames.");
    return code;
}
