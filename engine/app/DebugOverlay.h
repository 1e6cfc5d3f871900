// A development overlay drawn over the finished frame, before it is captured and shown: it sees the
// window's events first and keeps those it uses from the game. Only a window gets one; headless runs none.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugOverlay {
  public:
    virtual ~DebugOverlay() = default;
    // With the open window and its GL context current; false leaves the overlay out of the run.
    virtual bool open(SDL_Window* window, void* glContext) = 0;
    // True when the overlay uses the event and the game must not see it.
    virtual bool handleEvent(const SDL_Event& event) = 0;
    virtual void draw() = 0;
    virtual void close() = 0;
};

}  // namespace engine
