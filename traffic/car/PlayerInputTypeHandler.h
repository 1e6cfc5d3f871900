// Switch between the two touch-steering styles of a player-driven car; nothing in this game flips it.
#pragma once
#include "engine/scene/Component.h"

class PlayerInputTypeHandler : public engine::Component {
public:
    bool touchTurning = true;

    // Returns the new value.
    bool Toggle() {
        touchTurning = !touchTurning;
        return touchTurning;
    }
};
