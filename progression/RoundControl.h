// What the menu shell may ask of the round and tell it: the round's state, whether clicks are held, and the Play button.
// The game mode implements it and hands itself over with each per-frame call.
#pragma once
#include "core/GameState.h"

class RoundControl {
  public:
    virtual BriskoTools::GameState GetGameState() const = 0;
    virtual void PlayWasPressed() = 0;
    // A screen over the round (the prize screen) holds every click.
    virtual bool InputLocked() const = 0;

  protected:
    ~RoundControl() = default;
};
