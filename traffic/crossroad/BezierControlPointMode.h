// How a spline junction ties its two handles together while points are edited.
#pragma once

enum class BezierControlPointMode : int {
    Free = 0,
    Aligned = 1,
    Mirrored = 2,
};
