// The game scene's what's-new panel: a dimmed backdrop, a sliding card with the build's title and a
// drawn picture of its novelty, and a tap anywhere to go on.
#pragma once
#include <functional>

#include "engine/scene/World.h"

class UpdatePromoManager;

namespace UpdatePromoScreen {

inline constexpr const char* kTitleKey = "UPDATE_PROMO_TITLE";
inline constexpr const char* kTapKey = "UPDATE_PROMO_TAP";
inline constexpr const char* kPictureSprite = "UpdatePromoPicture";

// startUp is the game's one-time start-up step, run by the panel's exit.
UpdatePromoManager& Build(engine::World& world, std::function<void()> startUp);

}  // namespace UpdatePromoScreen
