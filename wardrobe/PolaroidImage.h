// The instant photo's frame around the costume screen's conductor picture: white borders, a wide bottom
// edge with the game's logo and the caption, and four corner points that bound what the photo captures.
#pragma once
#include <array>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine::ui {
class UiText;
}

class PolaroidImage : public engine::Component {
  public:
    // Canvas units the frame reaches past the picture: the sides and top, and the caption's edge below.
    static constexpr float kBorder = 36.0f;
    static constexpr float kCaptionBorder = 190.0f;

    engine::Handle<engine::ui::UiText> info;
    engine::Handle<engine::SceneObject> cornerNW, cornerNE, cornerSW, cornerSE;
    engine::Handle<engine::SceneObject> wwLogo, cnLogo;
    engine::Handle<engine::SceneObject> frame;

    // The frame as a child of picture (an interface element), hidden.
    static PolaroidImage& Build(engine::World& world, engine::SceneObject& picture);

    void onFirstFrame() override;
    // The edition's logo, the caption, and the frame shown.
    void ShowPolaroid(const std::string& thingToShow);
    void HidePolaroid();
    bool Shown() const;
    // Screen pixels from the lower left: the corners' bounds, clamped to the screen.
    void GetPixelBounds(engine::Vec2& topLeft, engine::Vec2& botRight) const;
};
