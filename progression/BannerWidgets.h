// The look every menu banner shares: a rounded strip across its row with a round picture on the left,
// its text in the middle and a pulsing action button on the right.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/World.h"

class OpportunityBanner;
class OpportunityBannerColouredButton;
namespace engine {
class SceneObject;
namespace ui {
class UiButton;
class UiImage;
class UiText;
}  // namespace ui
}  // namespace engine

namespace BannerWidgets {

inline constexpr float kHeight = 190.0f;

// The strip as a child of parent, its centre height from the parent's centre; the kind's component
// must already be on root, which the strip's image colours.
engine::SceneObject& Root(engine::World& world, engine::SceneObject& parent, const char* name, float y);
// The round picture on the left of the strip (under parent, the strip itself or one of its faces).
engine::ui::UiImage& Picture(engine::World& world, OpportunityBanner& banner, engine::SceneObject& parent,
                             const std::string& sprite);
// The text between the picture and the button; rich, so it can carry sprites and strike-through.
engine::ui::UiText& Text(engine::World& world, engine::SceneObject& parent, float y = 0.0f,
                         float height = kHeight - 30.0f, int fontSize = 46);
// A face: a child filling the strip, of which the kind shows one at a time.
engine::SceneObject& Face(engine::World& world, engine::SceneObject& strip, const char* name);
// A face: the action button with a (rich) label, tinted by the banner as it pulses.
engine::ui::UiText& ActionButton(engine::World& world, engine::SceneObject& parent, OpportunityBanner& banner,
                                 const char* name, std::function<void()> onClick, bool pulse = true);
// A button that does not pulse and shows the unavailable colour (a job in progress, a reward paid).
engine::ui::UiText& QuietButton(engine::World& world, engine::SceneObject& parent, const char* name,
                                std::function<void()> onClick);

}  // namespace BannerWidgets
