// The stack of nodes that moves the game camera: focus, landscape pose, idle drift and tilt, each on its
// own node so their offsets add up (the shake moves the camera itself). Tilt and focus pivot about the
// ground under the camera.
#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

class SmoothCamera;

namespace CameraRig {

// Zoom factor of the landscape pose: a wide window shows about the portrait's width from top to bottom.
inline constexpr float kLandscapeSizeMultiplier = 0.6f;

// Hangs the camera under a new rig at the ground's centre, keeping its pose, and returns the rig's facade.
SmoothCamera& Build(engine::World& world, engine::Camera& camera);

}  // namespace CameraRig
