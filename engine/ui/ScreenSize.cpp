#include "engine/ui/ScreenSize.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine::ui {

// The renderer's screen is the one source of the screen size.
Vec2 screenSize() { return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

void setScreenSize(Vec2 pixels) {
    Screen::setSize(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)));
}

}  // namespace engine::ui
