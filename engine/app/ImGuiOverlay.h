// The development overlay in Dear ImGui, on SDL and OpenGL 3: its contents are a function drawn each
// frame between the frame's begin and end. Built only into builds with the debug menu.
#pragma once
#include <functional>
#include <utility>

#include "engine/app/DebugOverlay.h"

namespace engine {

class ImGuiOverlay : public DebugOverlay {
  public:
    explicit ImGuiOverlay(std::function<void()> contents) : contents_(std::move(contents)) {}
    ~ImGuiOverlay() override { close(); }

    bool open(SDL_Window* window, void* glContext) override;
    bool handleEvent(const SDL_Event& event) override;
    void draw() override;
    void close() override;

  private:
    std::function<void()> contents_;
    bool open_ = false;
};

}  // namespace engine
