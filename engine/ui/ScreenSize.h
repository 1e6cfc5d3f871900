// The screen size the interface lays out against, in pixels; the one place the toolkit reads it.
#pragma once
#include "engine/math/Math.h"

namespace engine::ui {

// Set value, else the window's drawable size while a GL window is current, else the virtual 1080x1920.
Vec2 screenSize();
// Never 0: each side is at least one pixel. A zero vector puts back the default.
void setScreenSize(Vec2 pixels);

}  // namespace engine::ui
