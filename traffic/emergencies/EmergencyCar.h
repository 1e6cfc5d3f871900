// One vehicle slot of an emergency layout: which template, which lane, how far back it starts and
// which lights it shows.
#pragma once
#include "engine/scene/Handle.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/IndicatorState.h"

struct EmergencyCar {
    engine::Handle<BriskoTools::BriskoCar_Root> car;
    bool turns = false;
    bool lhs = false;
    bool useCentralLane = false;
    // Distance back from the lane's start, away from the crossroad.
    float starting_offset = 0.0f;
    float starting_distance = 0.0f;
    BriskoTools::IndicatorState indicatorState = BriskoTools::IndicatorState::IS_NoIndicator;
};
