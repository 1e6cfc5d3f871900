// What the menu shell may ask of the round and tell it: the round's state, and the Play button.
// The game mode implements it and hands itself over with each per-frame call.
#pragma once
#include "core/GameState.h"

class RoundControl {
  public:
    virtual BriskoTools::GameState GetGameState() const = 0;
    virtual void PlayWasPressed() = 0;

  protected:
    ~RoundControl() = default;
};
