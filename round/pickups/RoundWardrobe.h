// Puts the wardrobe and the pick-ups into the game scene: the item models, the wardrobe's managers
// and the customisation panel with its prize screen, the pick-up templates and the car emitters, the
// coin rain above the crossroad and the coin counter; and tells the prize flow how to reach the round.
#pragma once
#include <memory>

#include "engine/scene/World.h"

class GameMode_Zorvik;
class InGameUI;
class VersionOptions;

class RoundWardrobe {
  public:
    // Where the rain's coins start, above the crossroad's centre.
    static constexpr float kRainHeight = 14.0f;
    // The rewarded placement the prize screen's offers and the prize vendor's ad play.
    static constexpr const char* kRewardedPlacement = "Rewarded_Android";

    static void Build(engine::World& world, GameMode_Zorvik& mode, InGameUI& inGameUI,
                      std::shared_ptr<const VersionOptions> edition);
};
