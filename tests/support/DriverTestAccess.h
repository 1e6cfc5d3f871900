// Tests that set up a driver's movement state directly, without driving it there.
#pragma once
#include "traffic/Zorvik_InputController.h"

struct DriverTestAccess {
    static bool& can_move(Zorvik_InputController& d) { return d.can_move; }
    static bool& approachingCrossroad(Zorvik_InputController& d) { return d.approachingCrossroad; }
    static bool& has_scored(Zorvik_InputController& d) { return d.has_scored; }
    static bool& was_stopped_by_player(Zorvik_InputController& d) { return d.was_stopped_by_player; }
    static Zorvik_InputController::CrossingState& _crossingState(Zorvik_InputController& d) {
        return d._crossingState;
    }
};
