// The eye style the conductor wears with a hat; EV_NONE draws no eyes.
#pragma once

enum class EyeVariation : int {
    EV_DEFAULT = 0,
    EV_ZOMBIE = 1,
    EV_BIG = 2,
    EV_DREAMY = 3,
    EV_BEAUTY = 4,
    EV_NONE = 5,
};
