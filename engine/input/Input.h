// Touches, pointer 0, keys and named axes, sampled once per frame (step 1) so every physics step and
// call of a frame sees the same state. The left mouse button stands in for touch 0; real touch-screen
// fingers come as touches too. Raw input (SDL events, or injection from tests and scripted runs) is
// queued and shows from the next sample. A press and release within one frame still show as a press
// in one frame and a release in the next, so no tap is lost. A "fresh tap" is the Began phase only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

union SDL_Event;

namespace engine {

class Input {
public:
    // Touches of this frame, in the order they began; ended and cancelled ones stay for the one frame.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // The touch with this id this frame, or nullptr.
    static const Touch* findTouch(int id);

    // Pointer 0 (touch 0: the left mouse button or the first finger).
    static bool pointerPressed();   // began this frame
    static bool pointerHeld();      // down this frame, the press frame included
    static bool pointerReleased();  // ended or cancelled this frame
    // Where pointer 0 is, or was last (the mouse when it hovers).
    static Vec2 pointerPosition();

    static bool keyHeld(Key key);
    static bool keyPressed(Key key);
    static bool keyReleased(Key key);

    // Adds a key pair to the axis ("Horizontal": left/a and right/d, "Vertical": down/s and up/w are set
    // at start-up). An axis reads -1, 0 or 1; opposite keys together read 0.
    static void setAxis(std::string_view name, Key negative, Key positive);
    static void clearAxis(std::string_view name);
    // An unknown axis reads 0 (one warning per name).
    static float axis(std::string_view name);

    // Raw input for the next sample. Stationary injects nothing (a touch left alone is stationary).
    static void injectTouch(int id, TouchPhase phase, const Vec2& position);
    static void injectPointerMove(const Vec2& position);
    static void injectKey(Key key, bool down);
    // Lets go of every touch (cancelled) and key, e.g. when the window loses focus.
    static void injectCancelAll();
    // The app routes SDL events here.
    static void handleEvent(const SDL_Event& event);

    // Step 1 of the frame: turns the queued raw input into this frame's state.
    static void sample();
};

}  // namespace engine
