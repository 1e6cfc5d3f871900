// One finger (or the left mouse button, as touch 0) as sampled for a frame.
#pragma once
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // Pixels from the screen's lower-left corner.
    Vec2 position{0.0f};
    // Movement since the previous frame's sample.
    Vec2 delta{0.0f};
};

}  // namespace engine
