/*
 * Builds the what's-new panel's objects and wires them to an UpdatePromoManager, which does the
 * showing and hiding. The manager sits on the canvas while the backdrop and card hang under
 * PromoRoot, so it can switch that root off and still run its own exit routine. Taps on the
 * backdrop and on the card both end in OnPromoPress. The picture is painted in code from layered
 * shapes.
 */
#include "progression/UpdatePromoScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/qvlib/SFXGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"
#include "progression/UpdatePromoManager.h"

namespace UpdatePromoScreen {

namespace {

using engine::Vec2;
using P = engine::ui::SpritePainter;

// This build's novelty, the wardrobe: a top hat with its band over a bow tie, on a sky-blue tile.
engine::ui::Sprite Picture() {
    // Layers are listed from back to front: tile, brim, crown, band, bow, knot. The band has to
    // follow the crown, which it overlaps, and the knot has to follow the bow. Each shape is a
    // distance function, negative inside.
    const std::vector<engine::ui::PaintLayer> layers{
        {[](Vec2 p) { return P::roundBox(p, Vec2(0.96f), 0.22f); }, engine::Color{0.55f, 0.78f, 0.96f, 1}},
        {[](Vec2 p) { return P::roundBox(p - Vec2(0.0f, 0.02f), Vec2(0.62f, 0.08f), 0.06f); },
         engine::Color{0.12f, 0.12f, 0.16f, 1}},
        {[](Vec2 p) { return P::roundBox(p - Vec2(0.0f, 0.4f), Vec2(0.38f, 0.36f), 0.05f); },
         engine::Color{0.12f, 0.12f, 0.16f, 1}},
        {[](Vec2 p) { return P::roundBox(p - Vec2(0.0f, 0.14f), Vec2(0.38f, 0.07f), 0.0f); },
         engine::Color{0.86f, 0.2f, 0.24f, 1}},
        {[](Vec2 p) {
             // The smaller of two distances joins the two triangles into one shape, touching at
             // (0, -0.5), where the knot is centred. Taking off 0.03 grows the outline by that
             // much and rounds its corners.
             return std::min(P::polygon(p, {{-0.42f, -0.3f}, {-0.42f, -0.7f}, {0.0f, -0.5f}}),
                             P::polygon(p, {{0.42f, -0.3f}, {0.0f, -0.5f}, {0.42f, -0.7f}})) - 0.03f;
         },
         engine::Color{0.96f, 0.78f, 0.2f, 1}},
        {[](Vec2 p) { return glm::length(p - Vec2(0.0f, -0.5f)) - 0.09f; }, engine::Color{0.9f, 0.6f, 0.1f, 1}},
    };
    return engine::ui::Sprites::addPainted(kPictureSprite, layers, 256);
}

}  // namespace

UpdatePromoManager& Build(engine::World& world, std::function<void()> startUp) {
    engine::SceneObject& canvas = ScreenWidgets::Canvas(world, "Canvas_UpdatePromo", 40);
    auto& manager = canvas.add<UpdatePromoManager>();
    manager.startUp = std::move(startUp);
    manager.currentUpdateLOC = kTitleKey;
    // Title key and picture are only stored here; the manager puts them on the widgets in
    // UpdateVisual, on its first frame.
    manager.currentUpdateImage = Picture();
    manager.updateTriggerSFX = QvLib::SFXGroup::LoadNamed("GiftOpen");

    engine::SceneObject& root = world.create("PromoRoot", &canvas);
    root.add<engine::ui::UiRect>().fillParent();
    ScreenWidgets::PanelScreen screen = ScreenWidgets::Panel(world, root, Vec2(860.0f, 1040.0f));
    // This alpha of 0.7 is the dimming the panel fades up to, because the manager reads the
    // backdrop's colour on its first frame in place of its own default.
    screen.background.setColor(engine::Color{0.02f, 0.03f, 0.08f, 0.7f});
    // The whole screen takes the tap that dismisses the panel.
    screen.background.setCatchesTaps(true);
    // The buttons hold a handle, not a reference, so a tap that comes after the manager is
    // destroyed does nothing.
    engine::Handle<UpdatePromoManager> m(&manager);
    auto& tap = screen.background.object().add<engine::ui::UiButton>();
    tap.click().add([m] {
        if (UpdatePromoManager* p = m.get()) p->OnPromoPress();
    });
    // The card has a button of its own, so a tap on it dismisses the panel as well. Should both
    // buttons fire, OnPromoPress ignores the second call.
    auto& panelTap = screen.panel.add<engine::ui::UiButton>();
    panelTap.click().add([m] {
        if (UpdatePromoManager* p = m.get()) p->OnPromoPress();
    });
    engine::ui::UiText& title = ScreenWidgets::Label(world, screen.panel, "Title", Vec2(0.5f, 1.0f),
                                                     Vec2(0.0f, -130.0f), Vec2(780.0f, 200.0f), 70, {}, false);
    title.setColor(ScreenWidgets::kDarkInk);
    engine::SceneObject& pictureNode =
        ScreenWidgets::Node(world, screen.panel, "Picture", Vec2(0.5f), Vec2(0.0f, -20.0f), Vec2(560.0f));
    auto& picture = pictureNode.add<engine::ui::UiImage>();
    picture.setPreserveAspect(true);
    picture.setCatchesTaps(false);
    engine::ui::UiText& hint = ScreenWidgets::Label(world, screen.panel, "Tap", Vec2(0.5f, 0.0f),
                                                    Vec2(0.0f, 90.0f), Vec2(780.0f, 100.0f), 48, kTapKey, false);
    hint.setColor(ScreenWidgets::kDarkInk);

    // The manager skips a handle that is empty, without any message: leave out root and the panel
    // is never hidden, leave out promoBG and there is no fade.
    manager.promoTitle = title;
    manager.promoImage = picture;
    manager.promoBG = screen.background;
    manager.root = root;
    manager.transition = screen.slide;
    return manager;
}

}  // namespace UpdatePromoScreen
