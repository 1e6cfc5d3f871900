/*
 * Keeps one process-wide record of the window's size, a virtual size, the safe area and whether
 * capture is open, and answers every screen query from it. Width and height come from the window
 * while it has one, else from the virtual size; capture goes through readBlock() to the current
 * renderer's backend.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct ScreenState {
    int virtualWidth = Screen::kVirtualWidth;
    int virtualHeight = Screen::kVirtualHeight;
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<ScreenRect> safeArea;
    bool captureOpen = false;
};
ScreenState g;

ENGINE_STATIC_RESET([] { g = ScreenState{}; });

}  // namespace

bool Screen::hasWindow() { return g.windowWidth > 0 && g.windowHeight > 0; }
int Screen::width() { return hasWindow() ? g.windowWidth : g.virtualWidth; }
int Screen::height() { return hasWindow() ? g.windowHeight : g.virtualHeight; }

void Screen::setSize(int w, int h) {
    if (w < 1 || h < 1) {
        Log::warning("[Screen] Size " + std::to_string(w) + "x" + std::to_string(h) + " refused; keeping " +
                     std::to_string(g.virtualWidth) + "x" + std::to_string(g.virtualHeight) + ".");
        return;
    }
    g.virtualWidth = w;
    g.virtualHeight = h;
}

// Both sides or neither: 800x0 is stored as 0x0, so hasWindow() turns false and the virtual size
// answers again.
void Screen::setWindowSize(int w, int h) {
    g.windowWidth = w > 0 && h > 0 ? w : 0;
    g.windowHeight = w > 0 && h > 0 ? h : 0;
}

ScreenRect Screen::safeArea() {
    if (g.safeArea) return *g.safeArea;
    // Worked out on each call, so it follows a resize; an area that was set stays as given.
    return ScreenRect{0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::setSafeArea(const ScreenRect& area) { g.safeArea = area; }
void Screen::resetSafeArea() { g.safeArea.reset(); }

bool Screen::canCapture() { return g.captureOpen; }
void Screen::setCaptureOpen(bool open) { g.captureOpen = open; }

Image Screen::capture() { return readBlock(0, 0, width(), height()); }

Image Screen::readBlock(int x, int y, int w, int h) {
    if (!g.captureOpen) {
        Log::warning("[Screen] Capture is only possible during an end-of-frame wait.");
        return Image{};
    }
    // Both edges are clamped, not the width: on a 1080 wide screen x = -10, w = 50 gives 0 to 40,
    // so 40 columns are read. A block wholly outside comes out 0 wide.
    const int x0 = std::clamp(x, 0, width()), y0 = std::clamp(y, 0, height());
    const int x1 = std::clamp(x + std::max(0, w), 0, width()), y1 = std::clamp(y + std::max(0, h), 0, height());
    return Renderer::currentBackend().readScreen(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
