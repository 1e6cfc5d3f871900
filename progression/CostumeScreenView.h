// Builds the costume screen in the menus' look: the backdrop, the picture of the costume camera (the
// screen's conductor and his three carousels, far from the crossroad on the layer "Costume"), the
// three rows' drag areas, the costume's labels and skill lines, the owned counter, and the buttons
// (back, settings, previous and next costume, random, photo, play, and locked with try) in a top and a
// bottom half that the instant photo slides away, the photo itself with its framed picture, and the
// flash the game's camera flash drives.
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
// The photo's picture, in canvas units, and the rig height its centre shows: the conductor from his
// feet to his hat, an arm raised in his pose included.
inline const engine::Vec2 kPhotoSize{840.0f, 1000.0f};
inline constexpr float kPhotoCentreY = 0.78f;
// The share banner's height over the screen's bottom edge, in canvas units.
inline constexpr float kShareBannerY = 64.0f;
// The full-screen white the photo flashes, a child of the screen's canvas.
inline constexpr const char* kFlashName = "PhotoFlash";

// The screen, closed, with its conductor made from the given template (none: a screen without one).
CostumeScreen& Build(engine::World& world, const std::string& conductorTemplate);

}  // namespace CostumeScreenView
