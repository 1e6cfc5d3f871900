// A pointer (touch or mouse) as interface elements see it, in screen pixels from the lower-left.
#pragma once
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine::ui {

// The same phases as the input module's touches.
using PointerPhase = TouchPhase;

struct UiPointer {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};  // since the pointer's previous event
};

}  // namespace engine::ui
