/*
 * Hosts a Dear ImGui context on the game's window and GL context. The open_ flag guards the other
 * methods, which do nothing until open succeeds. Events are fed in as they arrive, each draw runs
 * one whole ImGui frame around contents_, and close takes things down in the reverse order of
 * open.
 */
#include "engine/app/ImGuiOverlay.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Log.h"

namespace engine {

bool ImGuiOverlay::open(SDL_Window* window, void* glContext) {
    if (open_) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // Each failure undoes just what was already set up and leaves open_ false, so a later close()
    // has nothing to do.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        Log::warning("[Debug] The debug menu could not start on this window; running without it.");
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        Log::warning("[Debug] The debug menu could not start on this GL context; running without it.");
        return false;
    }
    open_ = true;
    return true;
}

bool ImGuiOverlay::handleEvent(const SDL_Event& event) {
    if (!open_) return false;
    // ImGui is given the event before the verdict, so it also sees those passed on to the game.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiOverlay::draw() {
    if (!open_) return;
    // The frame's own drawing may have left an offscreen target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (contents_) contents_();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::close() {
    if (!open_) return;
    // Cleared so that the destructor's close() does nothing after an explicit one.
    open_ = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace engine
