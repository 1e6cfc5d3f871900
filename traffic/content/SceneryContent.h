// The small town around the crossroad, in the cars' low-poly style: per corner a set of buildings and of
// gardens, two lamppost arrangements with their night glow, people on the pavements and in the gardens.
// Crossroad_Visual picks what shows; nothing here moves.
#pragma once
#include "engine/scene/World.h"
#include "traffic/crossroad/CrossroadLayout.h"

class Crossroad_Visual;

namespace SceneryContent {

// Colour pools of the background figures.
inline constexpr const char* kBasePool = "Traffic/NPC_Base";
inline constexpr const char* kMalePool = "Traffic/NPC_Male";
inline constexpr const char* kFemalePool = "Traffic/NPC_Female";

Crossroad_Visual& Build(engine::World& world, const CrossroadLayout& layout, float groundHeight);

}  // namespace SceneryContent
