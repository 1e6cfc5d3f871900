#include "engine/ui/ScreenSize.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/platform/App.h"

namespace engine::ui {
namespace {

const Vec2 kVirtualScreen{1080.0f, 1920.0f};
Vec2 g_set{0.0f, 0.0f};

ENGINE_STATIC_RESET([] { g_set = Vec2(0.0f); });

}  // namespace

Vec2 screenSize() {
    if (g_set.x > 0.0f) return g_set;
    if (!App::headless()) {
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(w, &width, &height);
            if (width > 0 && height > 0) return Vec2(static_cast<float>(width), static_cast<float>(height));
        }
    }
    return kVirtualScreen;
}

void setScreenSize(Vec2 pixels) {
    g_set = pixels == Vec2(0.0f) ? Vec2(0.0f) : Vec2(std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f));
}

}  // namespace engine::ui
