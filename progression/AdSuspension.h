// What an advert on screen takes from the game and gives back: the sound goes to silence and comes back
// at the volume it had before the ad (the player's setting, not full volume); the error names the logs
// print.
#pragma once
#include <string>

#include "engine/platform/Ads.h"

class AdSuspension {
  public:
    // A second mute while muted keeps the volume kept by the first.
    static void Mute();
    static void Unmute();
    static bool Muted();

    static std::string ShowErrorName(engine::AdShowError error);
    static std::string LoadErrorName() { return "LOAD_FAILED"; }
    static std::string InitErrorName() { return "INITIALIZATION_FAILED"; }
};
