/*
 * Builds the scene objects that menu screens are assembled from, one small function for each kind
 * of piece. Each call creates a named object in the given world, adds its rect and then the
 * components that draw it or take taps, and hands back a reference for the caller to adjust.
 * Label, Button and Panel place their objects through Node, and a Canvas comes first because the
 * others need a parent. The references stay usable only as long as the objects they point into
 * exist.
 */
#include "progression/ScreenWidgets.h"

#include <utility>

#include "core/LOCTextAsset.h"
#include "core/LocFieldInstance.h"
#include "core/NotchOffsetY.h"
#include "core/Transitionable2DUI.h"
#include "core/UIFeedback.h"
#include "core/qvlib/QvTween.h"
#include "engine/render/QrCode.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using engine::Vec2;
using Ease = QvLib::QvTween::EaseType;

namespace ScreenWidgets {

engine::SceneObject& Canvas(engine::World& world, const char* name, int sortOrder) {
    engine::SceneObject& root = world.create(name);
    auto& canvas = root.add<engine::ui::UiCanvas>();
    // Sizes and positions given to the other builders are meant in units of this 1080 by 1920
    // canvas, not in screen pixels.
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(sortOrder);
    return root;
}

engine::SceneObject& SafeArea(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject& o = world.create("SafeArea", &canvas);
    o.add<engine::ui::UiRect>().fillParent();
    o.add<NotchOffsetY>().onlyIncludeTopNotchBoundary = false;
    return o;
}

engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                          Vec2 size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    return o;
}

// The backdrop hangs on the canvas itself while the panel sits under a SafeArea node, so the
// backdrop also covers the strips outside the safe area.
PanelScreen Panel(engine::World& world, engine::SceneObject& canvas, Vec2 size) {
    engine::SceneObject& bgObj = world.create("Background", &canvas);
    bgObj.add<engine::ui::UiRect>().fillParent();
    auto& bg = bgObj.add<engine::ui::UiImage>();
    bg.setColor(kClear);
    bg.setCatchesTaps(false);

    engine::SceneObject& panel = Node(world, SafeArea(world, canvas), "Content", Vec2(0.5f), Vec2(0.0f), size);
    auto& panelBg = panel.add<engine::ui::UiImage>();
    panelBg.setSprite("RoundedRect");
    panelBg.setKind(engine::ui::UiImageKind::Sliced);
    panelBg.setColor(kPanel);
    auto& slide = panel.add<Transitionable2DUI>();
    slide.top = true;
    slide.duration = 0.45f;
    return {bg, panel, slide};
}

// The text starts white, so on the near-white kPanel a caller has to set a darker colour such as
// kDarkInk to make it readable. Taps are off so that a label lying on a button does not take the
// press.
engine::ui::UiText& Label(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor,
                          Vec2 pos, Vec2 size, int fontSize, const std::string& key, bool outlined) {
    engine::SceneObject& o = Node(world, parent, name, anchor, pos, size);
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(fontSize);
    t.setColor(kInk);
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    t.setWrapping(true);
    t.setRich(false);
    t.setCatchesTaps(false);
    auto& font = o.add<LOCTextAsset>();
    font.textType = outlined ? FontManager::TextAssetType::TEXT_2D_OUTLINED : FontManager::TextAssetType::TEXT_2D_DEFAULT;
    // Without a key no LocFieldInstance is added: the text is then the caller's to set and to
    // renew when the language changes.
    if (!key.empty()) o.add<LocFieldInstance>()._LOC_ID = key;
    return t;
}

engine::ui::UiButton& Button(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor,
                             Vec2 pos, Vec2 size, const engine::Color& colour, std::function<void()> onClick,
                             bool round) {
    engine::SceneObject& o = Node(world, parent, name, anchor, pos, size);
    auto& image = o.add<engine::ui::UiImage>();
    image.setSprite(round ? "Circle" : "RoundedRect");
    // Slicing keeps the corners of the rounded rectangle in shape at any button size; the circle
    // is drawn whole.
    if (!round) image.setKind(engine::ui::UiImageKind::Sliced);
    image.setColor(colour);
    auto& button = o.add<engine::ui::UiButton>();
    auto* rect = o.get<engine::ui::UiRect>();
    // The press and release callbacks hold a handle, so one that fires after the rect is gone
    // finds null and does nothing. A press shrinks the button to 0.92 in 0.08 seconds, and the
    // release brings it back to 1.0 in 0.15.
    const engine::Handle<engine::ui::UiRect> r(rect);
    button.press().add([r] {
        if (engine::ui::UiRect* x = r.get()) QvLib::QvTween::TweenScale(*x, Ease::EaseOut, 0.08f, 0.92f);
    });
    button.release().add([r] {
        if (engine::ui::UiRect* x = r.get()) QvLib::QvTween::TweenScale(*x, Ease::EaseInTightBack, 0.15f, 1.0f);
    });
    button.click().add(std::move(onClick));
    return button;
}

engine::ui::UiImage& Icon(engine::World& world, engine::SceneObject& parent, const char* name,
                          const std::string& sprite, float margin) {
    engine::SceneObject& o = world.create(name, &parent);
    auto& rect = o.add<engine::ui::UiRect>();
    rect.fillParent();
    // The margin is taken off every side: in a parent 100 wide, a margin of 10 leaves 80 for the
    // picture.
    rect.setOffsets(Vec2(margin), Vec2(-margin));
    auto& img = o.add<engine::ui::UiImage>();
    img.setSprite(sprite);
    img.setPreserveAspect(true);
    img.setCatchesTaps(false);
    return img;
}

engine::ui::Sprite QrSprite(const std::string& text) {
    // Modules of 8 pixels and the 4-module border a reader wants.
    constexpr int kModulePixels = 8;
    constexpr int kQuietModules = 4;
    const engine::QrCode code = engine::QrCode::encode(text);
    if (code.empty()) return {};
    int side = 0;
    // The border counts on both sides: a code of 21 modules gives (21 + 4 + 4) * 8 = 232 pixels a
    // side.
    const auto rgba = code.rgba(kModulePixels, kQuietModules, engine::Color{0.0f, 0.0f, 0.0f, 1.0f},
                                engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, &side);
    // The text is part of the sprite's name, so codes of different texts are registered under
    // different names.
    return engine::ui::Sprites::add("Qr:" + text, side, side, rgba.data());
}

}  // namespace ScreenWidgets
