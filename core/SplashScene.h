// The first scene of a launch: the maker's logo, drawn, fades in over the interface background with its
// jingle, then the game scene is loaded. Its pictures are drawn here, the window's icon among them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"

class PindleIntro;

namespace SplashScene {

inline constexpr const char* kName = "Splash";
inline constexpr const char* kLogoSprite = "MakerLogo";
inline constexpr const char* kJingleGroup = "MakerJingle";

// The window's icon: the logo in the splash's colours, straight-alpha RGBA rows from the top.
std::vector<uint8_t> Icon(int size);
// The logo in white, to be tinted by the image that shows it.
engine::ui::Sprite Logo();
void Build(engine::World& world);
// The game scene's own copy of the logo over the fresh scene, fading out and then handing over; a game
// scene loaded again in the same launch skips it.
PindleIntro& BuildGameSceneLogo(engine::World& world);
void Register();

}  // namespace SplashScene
