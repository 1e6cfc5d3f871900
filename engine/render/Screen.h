// The screen in pixels (origin lower-left): the window's drawable size, or headless a virtual screen
// (1080 × 1920 unless set, never 0); the safe area; and capture of the finished frame, which works
// only while end-of-frame waits run.
#pragma once
#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    // The virtual size; with a window its drawable size wins. Sizes below 1 are refused with a warning.
    static void setSize(int width, int height);
    static bool hasWindow();

    // Defaults to the whole screen, following its size, until set.
    static ScreenRect safeArea();
    static void setSafeArea(const ScreenRect& area);
    static void resetSafeArea();

    // True only while end-of-frame waits run.
    static bool canCapture();
    // RGB8, row 0 at the bottom: the finished frame (headless: the screen filled with the main
    // camera's clear colour). Outside an end-of-frame wait: an empty picture and a warning.
    static Image capture();
    // The part of the capture inside the rectangle.
    static Image readBlock(int x, int y, int width, int height);

    // Engine side: the app reports the window's drawable size each frame (0 × 0 without a window);
    // the renderer opens capture after drawing and closes it before presenting.
    static void setWindowSize(int width, int height);
    static void setCaptureOpen(bool open);

    static constexpr int kVirtualWidth = 1080;
    static constexpr int kVirtualHeight = 1920;
};

}  // namespace engine
