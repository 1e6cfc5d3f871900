// The game's only game mode: the round at the crossroad.
#pragma once
#include "engine/core/StaticEvent.h"
#include "round/GameMode_Base.h"

class GameMode_Zorvik : public BriskoTools::GameMode_Base {
public:
    // Raised by OnAnyStateChange, which nothing calls.
    static inline engine::StaticEvent<> onGameStateChange{"onGameStateChange"};

    void OnAnyStateChange() override;
    bool AllowVehicleMovement() override;
    bool IsRace() override { return false; }
    bool HasFinishedRace(BriskoTools::BriskoCar_Root*) override { return IsRace(); }
};
