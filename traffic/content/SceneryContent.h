// The small town around the crossroad, in the cars' low-poly style: per corner a set of buildings and of
// gardens, two lamppost arrangements with their night glow, people on the pavements and in the gardens.
// Crossroad_Visual picks what shows and SceneryBatches joins it into a few meshes; nothing here moves.
#pragma once
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/World.h"
#include "traffic/crossroad/CrossroadLayout.h"

class Crossroad_Visual;

namespace SceneryContent {

// Colour pools of the background figures.
inline constexpr const char* kBasePool = "Traffic/NPC_Base";
inline constexpr const char* kMalePool = "Traffic/NPC_Male";
inline constexpr const char* kFemalePool = "Traffic/NPC_Female";

// keepOut: ground the corners' buildings and gardens must leave free (boxes in crossroad space, only x and z
// count); a corner that would reach one has its town moved on along its road, past it.
Crossroad_Visual& Build(engine::World& world, const CrossroadLayout& layout, float groundHeight,
                        const std::vector<engine::Bounds>& keepOut = {});

}  // namespace SceneryContent
