// What the menu shell and its screens may ask of the round and tell it: the round's state, the held
// clicks, the Play button and the conductor's mood. The game mode implements it.
#pragma once
#include "core/GameState.h"

class RoundControl {
  public:
    // The round in the scene, or nullptr.
    static RoundControl* Current();
    static void SetLookup(RoundControl* (*lookup)());

    virtual BriskoTools::GameState GetGameState() const = 0;
    virtual void PlayWasPressed() = 0;
    // A screen over the round (the prize screen, settings, the jobs screen) holds every click.
    virtual bool InputLocked() const = 0;
    virtual void SetInputLocked(bool locked) = 0;
    // The conductor's happy or sad voice line.
    virtual void PlayConductorMood(bool happy) = 0;

  protected:
    ~RoundControl() = default;
};
