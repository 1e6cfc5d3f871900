/*
 * Builds the pieces of a menu banner strip as world objects and hands the labels back for the
 * caller to fill. Root comes first, since the picture, text and buttons hang under the strip it
 * makes or under a Face filling that strip. The size constants are shared, so the three parts keep
 * clear of each other on a strip 1000 units wide.
 */
#include "progression/BannerWidgets.h"

#include "core/ColourPalette.h"
#include "core/OpportunityBanner.h"
#include "core/OpportunityBannerColouredButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"

using engine::Vec2;

namespace BannerWidgets {

namespace {
constexpr float kPictureSize = 150.0f;
constexpr float kButtonWidth = 250.0f;
constexpr float kTextLeft = 40.0f + kPictureSize;
const engine::Color kPictureBack{1.0f, 1.0f, 1.0f, 0.92f};
const engine::Color kQuiet{0.6f, 0.62f, 0.66f, 1.0f};

engine::ui::UiText& ButtonLabel(engine::World& world, engine::SceneObject& button) {
    auto& label = ScreenWidgets::Label(world, button, "Label", Vec2(0.5f), Vec2(0.0f, 1.0f),
                                       Vec2(kButtonWidth - 20.0f, kHeight - 60.0f), 48, {}, true);
    label.setRich(true);
    return label;
}

engine::ui::UiButton& PlainButton(engine::World& world, engine::SceneObject& parent, const char* name,
                                  const engine::Color& colour, std::function<void()> onClick) {
    // The centre lies half a width plus a 20 unit margin in from the right edge, at -20 - 125 =
    // -145.
    return ScreenWidgets::Button(world, parent, name, Vec2(1.0f, 0.5f),
                                 Vec2(-20.0f - kButtonWidth / 2.0f, 0.0f),
                                 Vec2(kButtonWidth, kHeight - 50.0f), colour, std::move(onClick));
}
}  // namespace

engine::SceneObject& Root(engine::World& world, engine::SceneObject& parent, const char* name, float y) {
    engine::SceneObject& o = world.create(name, &parent);
    auto& rect = o.add<engine::ui::UiRect>();
    rect.setAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f));
    // Both anchors sit at mid height, so the offsets alone give the height: y - 95 to y + 95 makes
    // 190. The width follows the parent.
    rect.setOffsets(Vec2(0.0f, y - kHeight / 2.0f), Vec2(0.0f, y + kHeight / 2.0f));
    auto& img = o.add<engine::ui::UiImage>();
    img.setSprite("RoundedRect");
    img.setKind(engine::ui::UiImageKind::Sliced);
    return o;
}

engine::ui::UiImage& Picture(engine::World& world, OpportunityBanner& banner, engine::SceneObject& parent,
                             const std::string& sprite) {
    // A handle the caller has already set is kept. Otherwise the image on the banner's own object
    // is taken, so that image must exist by now.
    if (!banner.image)
        banner.image = engine::Handle<engine::ui::UiImage>(banner.object().get<engine::ui::UiImage>());
    engine::SceneObject& disc =
        ScreenWidgets::Node(world, parent, "PictureBack", Vec2(0.0f, 0.5f),
                            Vec2(20.0f + kPictureSize / 2.0f, 0.0f), Vec2(kPictureSize));
    auto& back = disc.add<engine::ui::UiImage>();
    back.setSprite("Circle");
    back.setColor(kPictureBack);
    back.setCatchesTaps(false);
    return ScreenWidgets::Icon(world, disc, "Picture", sprite, 22.0f);
}

engine::ui::UiText& Text(engine::World& world, engine::SceneObject& parent, float y, float height,
                         int fontSize) {
    // Centred at (190 - 250 - 40) / 2 = -50 and 500 wide, the text spans 200 to 700 on a 1000 unit
    // strip, between the picture ending at 170 and the button starting at 730.
    auto& text = ScreenWidgets::Label(
        world, parent, "Text", Vec2(0.5f), Vec2((kTextLeft - kButtonWidth - 40.0f) / 2.0f, y),
        Vec2(1000.0f - kTextLeft - kButtonWidth - 60.0f, height), fontSize, {}, true);
    text.setRich(true);
    return text;
}

engine::SceneObject& Face(engine::World& world, engine::SceneObject& strip, const char* name) {
    engine::SceneObject& o = world.create(name, &strip);
    o.add<engine::ui::UiRect>().fillParent();
    return o;
}

engine::ui::UiText& ActionButton(engine::World& world, engine::SceneObject& parent, OpportunityBanner& banner,
                                 const char* name, std::function<void()> onClick, bool pulse) {
    auto& button = PlainButton(world, parent, name, ScreenWidgets::kGreen, std::move(onClick));
    auto& label = ButtonLabel(world, button.object());
    // The component is added even when pulse is false, with enableDepress off, so the button is
    // still tied to its banner.
    auto& pulseButton = button.object().add<OpportunityBannerColouredButton>();
    pulseButton.opportunityBanner = engine::Handle<OpportunityBanner>(&banner);
    pulseButton.enableDepress = pulse;
    return label;
}

engine::ui::UiText& QuietButton(engine::World& world, engine::SceneObject& parent, const char* name,
                                std::function<void()> onClick) {
    auto& button = PlainButton(world, parent, name, kQuiet, std::move(onClick));
    return ButtonLabel(world, button.object());
}

}  // namespace BannerWidgets
