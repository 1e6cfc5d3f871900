// An SDL window with an OpenGL 3.3 core context (multisampled when the driver offers it); works with
// SDL_VIDEODRIVER=offscreen. Opening reports why it failed in one warning.
#pragma once
#include <string>

struct SDL_Window;

namespace engine {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow() { close(); }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Initialises SDL video as well; marks the GPU context available on success. Asks for the given
    // multisampling first and falls back to none.
    bool open(const std::string& title, int width, int height, bool vsync, int samples = kDefaultSamples);
    static constexpr int kDefaultSamples = 4;
    void close();
    bool isOpen() const { return gl_ != nullptr; }
    void swap();
    void drawableSize(int& width, int& height) const;
    SDL_Window* sdl() const { return window_; }

private:
    bool createContext(int samples);

    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool sdlUp_ = false;
};

}  // namespace engine
