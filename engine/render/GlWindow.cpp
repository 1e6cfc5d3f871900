/*
 * Opens an SDL window together with its OpenGL context and takes both down again. Opening may
 * build the pair more than once, to drop multisampling that cannot be had or to add it once the
 * renderer is known; only the final pair is shown and announced to GpuContext. A failure on the
 * way ends with everything released and a false result, and the program can go on headless.
 * Closing works from whatever state was reached, so it can be repeated.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace engine {

bool GlWindow::createContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    gl_ = SDL_GL_CreateContext(window_);
    return gl_ != nullptr;
}

bool GlWindow::softwareRenderer(const std::string& glRenderer) {
    // Matches part of the name and respects case, since drivers add versions and other details
    // around it.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

bool GlWindow::createWindow(const std::string& title, int width, int height, int samples) {
    // Asking for 4 samples tries 4 and then 0; a negative count is treated as 0.
    for (int tries : {std::max(0, samples), 0}) {
        // The window's pixel format is picked when it is created, so the sample count must be set
        // before that.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tries > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tries);
        // Hidden until the context is settled, so a second try never flashes a window.
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ && createContext(tries)) {
            samples_ = tries;
            return true;
        }
        // A window may exist although its context failed; it has to go before the next try
        // replaces the pointer.
        destroyWindow();
    }
    return false;
}

void GlWindow::destroyWindow() {
    // The context goes before the window it was made for.
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
}

bool GlWindow::open(const std::string& title, int width, int height, bool vsync, int samples) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(std::string("[App] No video: ") + SDL_GetError() + ". Running headless.");
        return false;
    }
    // From here on close() has to shut SDL down, also when no window comes about.
    sdlUp_ = true;
    // Which renderer it is shows only once a context exists: a first one without multisampling
    // tells, and a GPU then gets a multisampled one in its place.
    bool made = createWindow(title, width, height, samples == kAutoSamples ? 0 : samples);
    if (made && samples == kAutoSamples) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!softwareRenderer(name ? name : "")) {
            // A window's sample count cannot be changed afterwards, so both window and context are
            // replaced. The second creation may itself fall back to no multisampling.
            destroyWindow();
            made = createWindow(title, width, height, kGpuSamples);
        }
    }
    if (!made) {
        Log::warning(std::string("[App] Cannot create an OpenGL 3.3 context: ") + SDL_GetError() + ". Running headless.");
        close();
        return false;
    }
    SDL_ShowWindow(window_);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // Announced only now, so the discarded first context never counts as a generation and no GPU
    // object can belong to it.
    GpuContext::begin();
    Log::info(std::string("[App] OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              (samples_ > 0 ? std::to_string(samples_) + "x multisampling." : "no multisampling."));
    return true;
}

void GlWindow::close() {
    // Must come before the context is destroyed, so that owns() turns false and later releases
    // leave the dead ids alone.
    if (gl_) GpuContext::end();
    destroyWindow();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}

void GlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlWindow::drawableSize(int& width, int& height) const {
    // Both sizes stay 0 without a window. They are in pixels, which can exceed the window size on
    // high-density displays.
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::setIcon(int width, int height, const std::vector<uint8_t>& rgba) {
    // Four bytes per pixel are required: a 32 by 32 icon needs exactly 4096.
    if (!window_ || width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
    // The surface points into rgba without owning it, so freeing the surface leaves the vector's
    // memory alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

}  // namespace engine
