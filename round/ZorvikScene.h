// The game scene "Zorvik": its managers, the world root, the crossroad with its road surface and ground,
// the car templates and registry, the spawner, the round's game mode wired to its services and display,
// the top-down game camera and the light, as built on every load.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/World.h"

namespace engine {
class Camera;
}

namespace ZorvikScene {

inline constexpr const char* kName = "Zorvik";
// The game camera looks straight down on the crossroad's centre; half the view's height in world units
// (a portrait screen then shows 9 units to each side).
inline constexpr float kCameraHeight = 30.0f;
inline constexpr float kCameraHalfHeight = 16.0f;
// Side of the ground plane under the crossroad.
inline constexpr float kGroundSize = 200.0f;
inline constexpr engine::Color kGrass{0.36f, 0.62f, 0.33f, 1.0f};
void Build(engine::World& world);
// How the scene starts. Immediate: the game's one-time start-up step runs as the scene starts. Shown (a
// launch through the splash): the maker's logo fades off the scene and the update promotion shows when
// due; its exit runs that step. Skipped (a development launch straight into the game): as Immediate,
// and this build's promotion counts as seen.
enum class StartUp { Immediate, Shown, Skipped };
void SetStartUp(StartUp mode);
// The game camera (main, orthographic, straight down, portrait), the sun and the ambient light.
engine::Camera& BuildView(engine::World& world);
// Registers the game's scenes by name.
void Register();

}  // namespace ZorvikScene
