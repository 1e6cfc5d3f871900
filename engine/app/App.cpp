/*
 * Runs one world from boot to teardown and turns the outcome into an exit code. A stop can come
 * from the file-level quit flag, the atomic signal flag or the world's own quit request; the loop
 * reads them between frames, so a frame that has begun is finished. Work tied to a point in the
 * frame hangs on hooks added before boot, and the Present ones are added in the order overlay,
 * screenshot, swap. Some hooks hold references to locals of run, so the world is destroyed before
 * the window closes.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "engine/app/DebugOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/GlWindow.h"
#include "engine/audio/Audio.h"
#include "engine/platform/ServiceQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::atomic<bool> g_signalled{false};
bool g_quit = false;
int g_exitCode = 0;
int64_t g_frames = 0;

// What an empty scene shows: the game's grass green.
constexpr Color kBackground{0.36f, 0.62f, 0.33f, 1.0f};

ENGINE_STATIC_RESET([] {
    g_quit = false;
    g_exitCode = 0;
});

// Only stores a flag, since very little may be done inside a signal handler; the loop does the
// logging when it next looks.
extern "C" void onSignal(int) { g_signalled = true; }

void installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Drains the queue before the frame. A quit event is noted before the overlay can claim it, and
// the size is read after the drain, so the coming frame sees a resize.
void pollEvents(World& world, const GlWindow& win, DebugOverlay* overlay) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world.requestQuit();
        if (overlay && overlay->handleEvent(e)) continue;
        Input::handleEvent(e);
    }
    int w = 0, h = 0;
    win.drawableSize(w, h);
    Screen::setWindowSize(w, h);
}

// Saves the finished frame once, during the end-of-frame point of the chosen frame.
struct Screenshot {
    std::string path;
    // -1 matches no frame, because the numbers given to take() begin at 1.
    int64_t frame = -1;
    bool taken = false;
    bool failed = false;

    void take(int64_t current) {
        if (path.empty() || current != frame) return;
        // Set before the capture, so ok() can tell a failed save from a frame that was never
        // reached.
        taken = true;
        Image shot = Screen::capture();
        failed = shot.empty() || !shot.save(path);
        if (failed) {
            Log::error("[App] Screenshot could not be saved to " + path + ".");
        } else {
            Log::info("[App] Screenshot of frame " + std::to_string(current) + " saved to " + path + ".");
        }
    }
    bool ok() const {
        if (path.empty() || taken) return !failed;
        Log::error("[App] No screenshot: the run ended before frame " + std::to_string(frame) + ".");
        return false;
    }
};

}  // namespace

// A zero code leaves an earlier one standing: quit(3) followed by quit() still exits with 3.
void App::quit(int exitCode) {
    g_quit = true;
    if (exitCode != 0) g_exitCode = exitCode;
}
bool App::quitRequested() { return g_quit; }
int App::requestedExitCode() { return g_exitCode; }
int64_t App::framesRun() { return g_frames; }

int App::run(const AppConfig& config, const std::function<void(World&)>& boot) {
    installSignals();
    g_quit = false;
    g_exitCode = 0;
    g_frames = 0;
    GlWindow win;
    // With config.headless set, the window is never tried; if opening it fails, the run goes on
    // headless.
    Device::setHeadless(config.headless ||
                        !win.open(config.title, config.width, config.height, Time::vSyncCount() > 0));
    const bool headless = Device::headless();
    if (headless && config.sizeGiven) Screen::setSize(config.width, config.height);
    if (!headless) {
        if (!config.icon.empty()) win.setIcon(config.iconSize, config.iconSize, config.icon);
        int w = 0, h = 0;
        win.drawableSize(w, h);
        Screen::setWindowSize(w, h);
    }

    Screenshot shot{config.screenshotPath, config.screenshotFrame >= 0 ? config.screenshotFrame : config.frames};
    auto world = std::make_unique<World>();
    DebugOverlay* overlay = nullptr;
    // open() is tested last, so it runs only with a window. On false the pointer stays null, and
    // no hook, event or close reaches the overlay.
    if (!headless && config.overlay && config.overlay->open(win.sdl(), win.glContext())) overlay = config.overlay.get();
    // Over the finished frame, so a screenshot shows it.
    if (overlay) world->addHook(FramePhase::Present, [overlay] { overlay->draw(); });
    // Before the renderer's own end-of-frame work, which closes capture.
    world->addHook(FramePhase::Present, [&shot] { shot.take(g_frames + 1); });
    world->system<ServiceQueue>();
    // Delayed preference saves are retried even in frames that set nothing.
    world->addHook(FramePhase::SampleInput, [] { Prefs::store().update(); });
    world->system<InputSystem>();
    // The interface sees every touch; raw input stays readable by the game as well.
    world->addHook(FramePhase::SampleInput, [w = world.get()] {
        if (!w->findSystem<ui::Ui>()) return;
        for (const Touch& t : Input::touches()) ui::Ui::feedPointer(t.id, t.phase, t.position);
    });
    world->system<Renderer>().setBackground(kBackground);
    // Must come before anything creates the world's Audio, whose constructor picks the device
    // once.
    Audio::forceNullDevice(headless);
    // The listener follows whichever camera is main this frame.
    world->addHook(FramePhase::Render, [w = world.get()] {
        Camera* cam = Camera::main();
        if (!cam) return;
        Audio& audio = w->system<Audio>();
        if (audio.listener().get() != &cam->object()) audio.setListener(cam->object());
    });
    if (!headless) world->addHook(FramePhase::Present, [&win] { win.swap(); });
    boot(*world);
    world->start();

    using Clock = std::chrono::steady_clock;
    // Started after boot, so loading time does not count towards the first frame's dt.
    auto last = Clock::now();
    while (!g_quit && !world->quitRequested()) {
        if (g_signalled) {
            Log::info("[App] Quit requested by signal.");
            break;
        }
        if (!headless) pollEvents(*world, win, overlay);
        double dt = config.headlessStep;
        if (!headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world->frame(dt);
        // Counted after the frame, so hooks inside frame 1 still read 0; the screenshot hook adds
        // 1 for that reason.
        ++g_frames;
        if (config.frames >= 0 && g_frames >= config.frames) break;
        if (!headless && Time::targetFrameRate() > 0) {
            // Pace to the target rate even where vsync is not honoured (offscreen drivers).
            auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
            // last was taken just before this frame, so spent covers its work: at a target of 50,
            // the budget is 20 ms, and 12 ms of work leaves 8 ms of sleep.
            auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (config.beforeQuit) config.beforeQuit(*world);
    world->quit();
    Prefs::close();
    if (overlay) overlay->close();
    // GPU objects need the GL context, so they go while the window is still open.
    world->system<Renderer>().releaseGpu();
    world.reset();
    Screen::setWindowSize(0, 0);
    win.close();
    const bool shotOk = shot.ok();
    // A code given to quit outranks the screenshot; ok() has already run by then, so its error
    // line appears either way.
    return g_exitCode != 0 ? g_exitCode : shotOk ? 0 : 1;
}

}  // namespace engine
