// Builds the costume screen in the menus' look: the backdrop, the picture of the costume camera (the
// screen's conductor and his three carousels, far from the crossroad on the layer "Costume"), the
// three rows' drag areas, the costume's labels and skill lines, the owned counter, and the buttons
// (back, settings, previous and next costume, random, photo, play, and locked with try).
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/World.h"

class CostumeScreen;

namespace CostumeScreenView {

inline constexpr int kSortOrder = 30;
// Far from the crossroad and from the prize's view, so no other camera sees the rig.
inline const engine::Vec3 kRigPosition{-1000.0f, 0.0f, 1000.0f};
inline constexpr int kPictureWidth = 540;
inline constexpr int kPictureHeight = 960;
// Half the picture's height in world units, and the height the camera looks at.
inline constexpr float kViewHalfHeight = 1.65f;
inline constexpr float kViewCentreY = 1.0f;
// The screen's conductor is smaller than the one on the crossroad, so the rows' spacing fits him.
inline constexpr float kModelScale = 0.55f;

// The screen, closed, with its conductor made from the given template (none: a screen without one).
CostumeScreen& Build(engine::World& world, const std::string& conductorTemplate);

}  // namespace CostumeScreenView
