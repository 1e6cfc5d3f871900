// The development layer of the game scene: the debug switches, the pause and its menu, the buttons and
// tweakables, the frame-rate read-out, the emergency and whistle dropdowns. Placed only in builds with the
// debug menu; the window that draws it is DebugMenuWindow.
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

class EmergencyBank;

namespace DebugLayer {

inline constexpr const char* kObjectName = "DebugMenu";

engine::SceneObject& Build(engine::World& world, EmergencyBank* bank);

}  // namespace DebugLayer
