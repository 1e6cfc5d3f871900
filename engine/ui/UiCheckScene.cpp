/*
 * Builds a sample screen from ordinary interface components, with no state kept between builds.
 * Registration hands the build function to the world under the scene's name; building then creates
 * a canvas, a backdrop and a panel, and fills the panel through one helper per group. Elements are
 * placed by anchor: the texts and icons hang from the panel's top edge with negative y, while the
 * language list and the controls stand on its bottom edge with positive y. Changing the panel's
 * height therefore moves the two groups apart or together.
 */
#include "engine/ui/UiCheckScene.h"

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace engine::ui {
namespace {

const Color kBackdrop{0.12f, 0.15f, 0.24f, 1.0f};
const Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
const Color kInk{0.13f, 0.14f, 0.20f, 1.0f};
const Color kGreen{0.20f, 0.72f, 0.38f, 1.0f};
const Color kRed{0.88f, 0.25f, 0.30f, 1.0f};
const Color kBlue{0.25f, 0.50f, 0.92f, 1.0f};

// Creates the object under its parent and gives it a rect before returning, so callers add only
// the visible or interactive components.
SceneObject& element(World& w, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
    SceneObject& o = w.create(name, &parent);
    o.add<UiRect>().place(anchor, pos, size);
    return o;
}

// The box is 1.6 times the text size in height, so a size of 84 gets 134.4 units. The width is
// fixed at 820, inside the 960-unit panel.
UiText& label(World& w, SceneObject& parent, const std::string& name, const std::string& text, float y,
              int size) {
    SceneObject& o = element(w, parent, name, Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(820.0f, size * 1.6f));
    auto& t = o.add<UiText>();
    t.setText(text);
    t.setSize(size);
    t.setColor(kInk);
    t.setAlignment(UiAlign::MiddleCenter);
    t.setCatchesTaps(false);
    return t;
}

// Leaves the rect's size unset: the caller or a layout must supply it. The toggle's mark is
// stretched over its box and the icon row uses a grid.
UiImage& picture(World& w, SceneObject& parent, const std::string& name, const std::string& sprite,
                 const Color& c) {
    SceneObject& o = w.create(name, &parent);
    o.add<UiRect>();
    auto& img = o.add<UiImage>();
    img.setSprite(sprite);
    img.setColor(c);
    img.setPreserveAspect(true);
    return img;
}

void texts(World& w, SceneObject& panel) {
    label(w, panel, "Title", "<b>Zorvik</b>", -90.0f, 84);
    label(w, panel, "English", "Tap to play! <sprite=0> 1,250", -210.0f, 48);
    label(w, panel, "Japanese",
          "\xE3\x82\xBF\xE3\x83\x83\xE3\x83\x97\xE3\x81\x97\xE3\x81\xA6\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4",
          -300.0f, 48);
    label(w, panel, "Arabic", "\xD8\xA7\xD9\x86\xD9\x82\xD8\xB1 \xD9\x84\xD9\x84\xD8\xB9\xD8\xA8", -390.0f,
          52);
    label(w, panel, "Rich",
          "<b>Bold</b> <i>italic</i> <s>struck</s> <color=#E0484F>red <sprite=1 tint></color> "
          "<size=56>big</size> "
          "<sprite=2 tint> <sprite=8>",
          -480.0f, 40);
}

// The three controls share y = 170 but use different bottom anchors. Across the 960-unit panel
// their anchor points fall at x = 130 for the timer, 480 for the button and 830 for the toggle.
void controls(World& w, SceneObject& panel) {
    SceneObject& play = element(w, panel, "Play", Vec2(0.5f, 0.0f), Vec2(0.0f, 170.0f), Vec2(520.0f, 150.0f));
    auto& bg = play.add<UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(UiImageKind::Sliced);
    bg.setColor(kGreen);
    play.add<UiButton>();
    SceneObject& caption = w.create("Label", &play);
    caption.add<UiRect>().fillParent();
    auto& t = caption.add<UiText>();
    t.setText("<b>PLAY</b>");
    t.setSize(64);
    t.setAlignment(UiAlign::MiddleCenter);
    // The caption covers the whole button, so it must let taps through to reach the button
    // underneath.
    t.setCatchesTaps(false);

    SceneObject& timer =
        element(w, panel, "Timer", Vec2(0.0f, 0.0f), Vec2(130.0f, 170.0f), Vec2(130.0f, 130.0f));
    auto& ring = timer.add<UiImage>();
    ring.setSprite("Circle");
    ring.setColor(kBlue);
    ring.setKind(UiImageKind::Filled);
    ring.setFillOrigin(UiFillOrigin::Top);
    ring.setFillAmount(0.7f);

    SceneObject& toggle =
        element(w, panel, "Toggle", Vec2(1.0f, 0.0f), Vec2(-130.0f, 170.0f), Vec2(110.0f, 110.0f));
    auto& box = toggle.add<UiImage>();
    box.setSprite("RoundedRect");
    box.setKind(UiImageKind::Sliced);
    box.setBorderScale(0.6f);
    box.setColor(Color{0.85f, 0.85f, 0.88f, 1.0f});
    auto& mark = picture(w, toggle, "Check", "Check", kGreen);
    mark.rect().fillParent();
    // An inset of 14 on each side leaves an 82x82 mark inside the 110x110 box.
    mark.rect().setOffsets(Vec2(14.0f), Vec2(-14.0f));
    auto& tg = toggle.add<UiToggle>();
    // The mark is attached before the toggle is switched on, so the toggle already knows it when
    // its state is set.
    tg.setCheckmark(&mark);
    tg.setOn(true);
}

void language(World& w, SceneObject& panel) {
    SceneObject& o =
        element(w, panel, "Language", Vec2(0.5f, 0.0f), Vec2(0.0f, 380.0f), Vec2(520.0f, 110.0f));
    auto& bg = o.add<UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(UiImageKind::Sliced);
    bg.setBorderScale(0.6f);
    bg.setColor(Color{0.88f, 0.89f, 0.93f, 1.0f});
    auto& dd = o.add<UiDropdown>();
    SceneObject& caption = w.create("Caption", &o);
    caption.add<UiRect>().fillParent();
    auto& t = caption.add<UiText>();
    t.setSize(44);
    t.setColor(kInk);
    t.setAlignment(UiAlign::MiddleCenter);
    t.setCatchesTaps(false);
    // Attached while the list is still empty, so the caption is first set to blank text; adding
    // the first option then selects index 0 and shows "English".
    dd.setCaption(&t);
    dd.addOptions({"English", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                   "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9",
                   "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"});
}

// Eight 90-unit cells with seven gaps of 16 need 832 units, which fits the 840-unit row. A ninth
// icon would need 938 and no longer fit on one line.
void icons(World& w, SceneObject& panel) {
    SceneObject& row =
        element(w, panel, "Icons", Vec2(0.5f, 1.0f), Vec2(0.0f, -640.0f), Vec2(840.0f, 110.0f));
    auto& grid = row.add<UiGrid>();
    grid.setCellSize(Vec2(90.0f, 90.0f));
    grid.setSpacing(Vec2(16.0f, 0.0f));
    grid.setAlignX(0.5f);
    grid.setPadding(Vec4(0.0f, 0.0f, 0.0f, 10.0f));
    struct Icon {
        const char* sprite;
        Color color;
    };
    const std::vector<Icon> list = {{"Coin", {1, 1, 1, 1}}, {"Star", {1.0f, 0.78f, 0.2f, 1}},
                                    {"Heart", kRed},        {"Check", kGreen},
                                    {"Cross", kRed},        {"Arrow", kBlue},
                                    {"Ring", kInk},         {"emoji:1F3C6", {1, 1, 1, 1}}};
    // The sprite name also serves as the object's name.
    for (const Icon& i : list) picture(w, row, i.sprite, i.sprite, i.color);
}

}  // namespace

// Only records the builder; nothing is created until the world runs it.
void UiCheckScene::registerScene() {
    World::registerScene(kName, build);
}

void UiCheckScene::build(World& w) {
    SceneObject& root = w.create("UiCheck Canvas");
    auto& canvas = root.add<UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    // Halfway between following the width and the height, so a screen of another shape is scaled
    // by the geometric mean of the two ratios.
    canvas.setMatch(0.5f);
    SceneObject& backdrop = w.create("Backdrop", &root);
    backdrop.add<UiRect>().fillParent();
    backdrop.add<UiImage>().setColor(kBackdrop);

    SceneObject& panel = element(w, root, "Panel", Vec2(0.5f), Vec2(0.0f), Vec2(960.0f, 1200.0f));
    auto& bg = panel.add<UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(UiImageKind::Sliced);
    bg.setColor(kPanel);
    // The last text sits at -480 and the icons at -640. The language list, 380 above the bottom of
    // a 1200-unit panel, is 820 below its top, and the controls are 1030 below it.
    texts(w, panel);
    icons(w, panel);
    language(w, panel);
    controls(w, panel);
}

}  // namespace engine::ui
