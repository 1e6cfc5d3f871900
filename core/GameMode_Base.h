// Generic base of a game mode: stores the round's state, raises one static event per change and
// dispatches each state's entry and per-frame steps to virtual operations.
#pragma once
#include "engine/scene/StaticEvent.h"
#include "engine/scene/Component.h"
#include "core/GameState.h"

namespace BriskoTools {

class BriskoCar_Root;

class GameMode_Base : public engine::Component {
public:
    using OnGameStateChange = engine::StaticEvent<GameState, GameState>;
    // Raised with (old, new) before the new state is stored.
    static inline OnGameStateChange onGameStateChangeDelegate{"onGameStateChangeDelegate"};

    // Read directly by other components; written only by OnAwake and SetGameState.
    GameState gameState = GameState::GS_NONE;

    virtual void OnAwake();
    virtual void OnStart() {}
    virtual void OnRestart() {}
    virtual void OnAnyStateChange() {}
    virtual void SetIdle() {}
    virtual void UpdateIdle() {}
    virtual void SetStarting() {}
    virtual void UpdateStarting() {}
    virtual void SetPlaying() {}
    virtual void UpdatePlaying() {}
    virtual void SetEnding() {}
    virtual void UpdateEnding() {}
    // The only way the state changes after start-up.
    virtual void SetGameState(GameState gs);
    // Once per frame, from the game-mode manager.
    virtual void UpdateGameState();
    virtual bool AllowVehicleMovement() { return true; }
    // Hooks of the generic toolkit that this game never calls.
    virtual void UpdateGeneral() {}
    virtual void HandleCarPassedFinish(BriskoCar_Root*) {}
    virtual void HandleCarOutOfBounds(BriskoCar_Root*) {}
    virtual void HandleCarEnterTrack(BriskoCar_Root*) {}
    virtual bool IsRace() { return false; }
    virtual bool HasFinishedRace(BriskoCar_Root*) { return IsRace(); }

    GameState GetGameState() const { return gameState; }
};

}  // namespace BriskoTools
