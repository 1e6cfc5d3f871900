// The game scene "Zorvik": its managers and the world root, as built on every load.
#pragma once
#include "engine/scene/World.h"

namespace ZorvikScene {

inline constexpr const char* kName = "Zorvik";
void Build(engine::World& world);
// Registers the game's scenes by name.
void Register();

}  // namespace ZorvikScene
