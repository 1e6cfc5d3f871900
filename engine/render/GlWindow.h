// An SDL window with an OpenGL 3.3 core context; works with SDL_VIDEODRIVER=offscreen. Opening reports
// why it failed in one warning. Multisampling follows the GL renderer: a GPU gets kGpuSamples, a
// software rasteriser (which shades every sample's coverage on the CPU) none.
#pragma once
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow() { close(); }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Initialises SDL video as well; marks the GPU context available on success. kAutoSamples picks
    // the multisampling by the GL renderer; a count asks for exactly that first. Either falls back to none.
    bool open(const std::string& title, int width, int height, bool vsync, int samples = kAutoSamples);
    static constexpr int kAutoSamples = -1;
    static constexpr int kGpuSamples = 4;
    // llvmpipe, softpipe and the other CPU rasterisers.
    static bool softwareRenderer(const std::string& glRenderer);
    int samples() const { return samples_; }
    void close();
    // Straight-alpha RGBA rows from the top; a size that does not match is ignored.
    void setIcon(int width, int height, const std::vector<uint8_t>& rgba);
    bool isOpen() const { return gl_ != nullptr; }
    void swap();
    void drawableSize(int& width, int& height) const;
    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return gl_; }

private:
    bool createContext(int samples);
    bool createWindow(const std::string& title, int width, int height, int samples);
    void destroyWindow();

    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool sdlUp_ = false;
    int samples_ = 0;
};

}  // namespace engine
