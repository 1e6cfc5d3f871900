// The kinds of thing the conductor throws at a car; the data of the throwable-hit event.
#pragma once

enum class ThrowableItemType : int {
    NONE = 0,
    DONUT = 1,
    PARCEL = 2,
    BASKETBALL = 3,
    SANTAGIFT = 4,
};
