// The process around the world: window and GL context (or none, headless), the renderer and input,
// the real-time frame loop, quit on window close or SIGINT/SIGTERM, an optional screenshot, and an
// orderly teardown.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DebugOverlay;
class World;

struct AppConfig {
    bool headless = false;
    int64_t frames = -1;  // quit after this many frames; -1 runs until quit
    // The window's size; headless, the virtual screen's when sizeGiven (else the screen's default).
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    std::string title = "Zorvik";
    // The window's icon: straight-alpha RGBA rows from the top, iconSize pixels square; none when empty.
    std::vector<uint8_t> icon;
    int iconSize = 0;
    // Headless frames advance the clock by this much real time each.
    double headlessStep = 1.0 / 60.0;
    // Saved (PNG, or JPEG by extension) at the end of frame screenshotFrame, or of the last frame.
    std::string screenshotPath;
    int64_t screenshotFrame = -1;
    // Drawn over every finished frame and fed the window's events first; ignored headless.
    std::shared_ptr<DebugOverlay> overlay;
    // Runs after the last frame, before teardown.
    std::function<void(World&)> beforeQuit;
};

class App {
public:
    // Builds the world with boot(), runs frames until quit, then tears down. Returns the exit code
    // (1 when a requested screenshot could not be saved, or the code given to quit).
    static int run(const AppConfig& config, const std::function<void(World&)>& boot);
    // Ends the loop after the current frame; a non-zero code becomes the run's exit code.
    static void quit(int exitCode = 0);
    // Whether quit was asked for since the run began, and the exit code it asked for.
    static bool quitRequested();
    static int requestedExitCode();
    static int64_t framesRun();
};

}  // namespace engine
