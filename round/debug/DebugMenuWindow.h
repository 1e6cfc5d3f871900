// Draws the game scene's debug layer in Dear ImGui: the pause button at the top centre, and while paused
// the menu of buttons, tweakables and dropdowns; the frame-rate read-out across the top when it is on.
// Only builds with the debug menu have it.
#pragma once
#include <memory>

#include "engine/app/DebugOverlay.h"

namespace DebugMenuWindow {

// The overlay for the app's window, drawing Draw() each frame.
std::shared_ptr<engine::DebugOverlay> Overlay();
void Draw();

}  // namespace DebugMenuWindow
