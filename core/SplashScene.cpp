/*
 * Builds the logo canvas for two scenes from one helper, whose transitionIn flag decides which
 * part of PindleIntro runs. Build adds the palette and the jingle for the splash, while
 * BuildGameSceneLogo makes only the canvas and returns the intro so its caller can set more on it.
 * The mark is kept as a list of distance shapes, painted white for the sprite and recoloured for
 * the icon. Register ties Build to the scene's name.
 */
#include "core/SplashScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ColourPalette.h"
#include "core/PindleIntro.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace SplashScene {

namespace {

using engine::Vec2;
using P = engine::ui::SpritePainter;

const engine::Color kNight{0.12f, 0.14f, 0.22f, 1};
const engine::Color kMark{1.0f, 0.8f, 0.25f, 1};

// Signed distance to a circle: negative inside, zero on the rim, positive outside.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// A ring round a road-sign triangle: the maker's mark.
std::vector<engine::ui::PaintLayer> LogoLayers() {
    // Taking abs() of the circle's distance and subtracting 0.1 leaves a band around the rim, here
    // from radius 0.72 to 0.92. Subtracting 0.04 from the triangle's distance widens it by that
    // margin.
    const engine::Color white{1, 1, 1, 1};
    return {
        {[](Vec2 p) { return std::abs(circle(p, Vec2(0), 0.82f)) - 0.1f; }, white},
        {[](Vec2 p) { return P::polygon(p, {{-0.45f, -0.38f}, {0.45f, -0.38f}, {0.0f, 0.42f}}) - 0.04f; }, white},
    };
}

// The size counts only when stretch is false; a stretched image fills its parent instead.
engine::ui::UiImage& FullImage(engine::World& world, const char* name, engine::SceneObject& parent, Vec2 size,
                               bool stretch) {
    auto& o = world.create(name, &parent);
    auto& rect = o.add<engine::ui::UiRect>();
    if (stretch)
        rect.fillParent();
    else
        rect.place(Vec2(0.5f), Vec2(0.0f), size);
    return o.add<engine::ui::UiImage>();
}

// The maker's logo over a full backdrop on its own canvas, run by the intro.
PindleIntro& LogoCanvas(engine::World& world, const char* name, int sortOrder, bool transitionIn) {
    auto& root = world.create(name);
    auto& canvas = root.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    // Zero leaves the canvas at the sort order it was created with.
    if (sortOrder != 0) canvas.setSortOrder(sortOrder);
    auto& background = FullImage(world, "Background", root, Vec2(0.0f), true);
    auto& logo = FullImage(world, "LogoWW", root, Vec2(520.0f), false);
    logo.setSprite(Logo());
    auto& logoCN = FullImage(world, "LogoCN", root, Vec2(520.0f), false);
    // Both logo images get the same drawing, so the intro's choice between them changes nothing
    // visible here.
    logoCN.setSprite(Logo());
    auto& intro = root.add<PindleIntro>();
    intro.Background = background;
    intro.LogoWW = logo;
    intro.LogoCN = logoCN;
    intro.transitionIn = transitionIn;
    return intro;
}

}  // namespace

std::vector<uint8_t> Icon(int size) {
    std::vector<engine::ui::PaintLayer> layers{
        {[](Vec2 p) { return P::roundBox(p, Vec2(0.96f), 0.3f); }, kNight}};
    // Only the shapes are reused; their white gives way to the icon's own colour.
    for (auto& l : LogoLayers()) layers.push_back({l.sdf, kMark});
    engine::ui::PaintedSprite painted = P::compose(layers, size);
    // The painter gives premultiplied colour; the window wants it straight.
    for (size_t i = 0; i + 3 < painted.rgba.size(); i += 4) {
        const int a = painted.rgba[i + 3];
        // Clear pixels would divide by zero, and opaque ones are the same in both forms. For the
        // rest, alpha 128 with a stored 64 gives 64 * 255 / 128 = 127.
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) painted.rgba[i + c] = static_cast<uint8_t>(std::min(255, painted.rgba[i + c] * 255 / a));
    }
    return painted.rgba;
}

engine::ui::Sprite Logo() { return engine::ui::Sprites::addPainted(kLogoSprite, LogoLayers(), 256); }

void Build(engine::World& world) {
    // The interface's colours for this scene: a night-blue ground under the yellow mark.
    auto& palette = world.create("Palette").add<ColourPalette>();
    // The intro asks for the background and secondary colours no earlier than its first frame, so
    // they can be set here before it exists.
    palette.DEFAULT_CORE_BACKGROUND_UI_COLOUR = kNight;
    palette.DEFAULT_CORE_SECONDARY_UI_COLOUR = kMark;
    PindleIntro& intro = LogoCanvas(world, "Canvas_Splash", 0, true);
    const auto jingle = QvLib::SFXGroup::LoadNamed(kJingleGroup);
    // Only the group's first clip is used; an empty group leaves the intro without a sound.
    if (!jingle->Clips.empty()) intro.pindleSFX = jingle->Clips.front();
}

PindleIntro& BuildGameSceneLogo(engine::World& world) {
    return LogoCanvas(world, "Canvas_Logo", 50, false);
}

void Register() { engine::World::registerScene(kName, Build); }

}  // namespace SplashScene
