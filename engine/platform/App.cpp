/*
 * Opens the window and GL context, runs the world frame by frame until something asks it to stop,
 * then shuts down in a fixed order. run falls back to headless when the window cannot be opened,
 * and then steps by a fixed time without the render and present hooks. A stop can come from
 * App::quit, the world, a signal or the frame limit; the loop acts on them between frames, so a
 * frame that has begun is finished.
 */
#include "engine/platform/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::atomic<bool> g_signalled{false};
bool g_quit = false;
bool g_headless = true;
int64_t g_frames = 0;

// Logging is not allowed in a signal handler, so this just sets a flag that the loop in run reads
// between frames.
extern "C" void onSignal(int) { g_signalled = true; }

void installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    bool open(const AppConfig& c) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::warning(std::string("[App] No video: ") + SDL_GetError() + ". Running headless.");
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window) {
            Log::warning(std::string("[App] Cannot open a window: ") + SDL_GetError() + ". Running headless.");
            close();
            return false;
        }
        gl = SDL_GL_CreateContext(window);
        if (!gl) {
            Log::warning(std::string("[App] Cannot create an OpenGL 3.3 context: ") + SDL_GetError() +
                         ". Running headless.");
            close();
            return false;
        }
        // SDL makes the new context current on creation, which this call and glGetString below
        // depend on.
        SDL_GL_SetSwapInterval(Time::vSyncCount() > 0 ? 1 : 0);
        Log::info(std::string("[App] OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return true;
    }
    void close() {
        // The context goes before its window and both before SDL_Quit; the null checks let open
        // call this after a partial start.
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        gl = nullptr;
        window = nullptr;
        SDL_Quit();
    }
    void pollEvents(World& world) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) world.requestQuit();
    }
};

}  // namespace

void App::quit() { g_quit = true; }
bool App::headless() { return g_headless; }
int64_t App::framesRun() { return g_frames; }

int App::run(const AppConfig& config, const std::function<void(World&)>& boot) {
    installSignals();
    g_quit = false;
    g_frames = 0;
    Window win;
    // A headless config short-circuits here, so SDL is not started.
    g_headless = config.headless || !win.open(config);

    World world;
    if (!g_headless) {
        world.addHook(FramePhase::Render, [] {
            glClearColor(0.36f, 0.62f, 0.33f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        });
        world.addHook(FramePhase::Present, [&win] { SDL_GL_SwapWindow(win.window); });
    }
    boot(world);
    world.start();

    using Clock = std::chrono::steady_clock;
    // Taken after boot and start, so loading time does not enter the first dt.
    auto last = Clock::now();
    while (!g_quit && !world.quitRequested()) {
        if (g_signalled) {
            Log::info("[App] Quit requested by signal.");
            break;
        }
        if (!g_headless) win.pollEvents(world);
        double dt = config.headlessStep;
        if (!g_headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world.frame(dt);
        ++g_frames;
        if (config.frames >= 0 && g_frames >= config.frames) break;
        if (!g_headless && Time::targetFrameRate() > 0) {
            // Pace to the target rate even where vsync is not honoured (offscreen drivers).
            auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
            // In a windowed run last is this frame's start, so work already done counts: at 50
            // frames per second the budget is 20 ms, and 12 ms spent leaves 8 ms of sleep.
            auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (config.beforeQuit) config.beforeQuit(world);
    // The window closes last, so the GL context still exists while beforeQuit and world.quit()
    // run.
    world.quit();
    Prefs::close();
    if (!g_headless) win.close();
    return 0;
}

}  // namespace engine
