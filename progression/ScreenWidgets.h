// The building blocks every menu screen is made of, so the screens share one look: a node placed on
// its parent, a label whose font follows the language, a rounded button with its press sound and
// tween, and a full-screen canvas fitted to the safe area.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/World.h"

class Transitionable2DUI;

namespace engine {
class SceneObject;
namespace ui {
class UiButton;
class UiImage;
class UiText;
}  // namespace ui
}  // namespace engine

namespace ScreenWidgets {

inline const engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kDarkInk{0.13f, 0.14f, 0.2f, 1.0f};
inline const engine::Color kGreen{0.2f, 0.74f, 0.38f, 1.0f};
inline const engine::Color kBlue{0.2f, 0.55f, 0.95f, 1.0f};
inline const engine::Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
inline const engine::Color kRow{0.88f, 0.89f, 0.93f, 1.0f};
inline const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// A screen canvas at the reference resolution, and under it the rect fitted to the safe area.
engine::SceneObject& Canvas(engine::World& world, const char* name, int sortOrder);
engine::SceneObject& SafeArea(engine::World& world, engine::SceneObject& canvas);

engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name,
                          engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// A screen's frame on its canvas: a clear full-screen backdrop that lets taps through, and a rounded
// panel of the given size centred in the safe area that slides in from the top.
struct PanelScreen {
    engine::ui::UiImage& background;
    engine::SceneObject& panel;
    Transitionable2DUI& slide;
};
PanelScreen Panel(engine::World& world, engine::SceneObject& canvas, engine::Vec2 size);
// Centred, wrapping, rich text off unless asked; its font follows the language. With a key it shows
// that key's text and is rewritten on every language change.
engine::ui::UiText& Label(engine::World& world, engine::SceneObject& parent, const char* name,
                          engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                          const std::string& key = {}, bool outlined = false);
// A rounded (or round) coloured button; the click plays the positive sound and bounces the button.
engine::ui::UiButton& Button(engine::World& world, engine::SceneObject& parent, const char* name,
                             engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                             const engine::Color& colour, std::function<void()> onClick, bool round = false);
// A picture (a drawn shape or an emoji) filling its parent with a margin.
engine::ui::UiImage& Icon(engine::World& world, engine::SceneObject& parent, const char* name,
                          const std::string& sprite, float margin = 0.0f);

// The QR code of a text (the store link) as a picture, dark on white with its quiet border; empty when
// the text cannot be encoded.
engine::ui::Sprite QrSprite(const std::string& text);

}  // namespace ScreenWidgets
