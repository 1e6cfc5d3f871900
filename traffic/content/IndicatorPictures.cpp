/*
 * Describes each picture as a stack of paint layers, a signed distance function with a colour, and
 * has the painter turn the stack into a sprite. A distance is negative inside the shape and zero
 * on its edge, with y pointing up. Later layers cover earlier ones, so outlines come before fills
 * and features last. Get finds or makes a sprite by name, and layersFor picks the function that
 * builds its layers.
 */
#include "traffic/content/IndicatorPictures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

using engine::Color;
using engine::Vec2;
using engine::ui::PaintLayer;
using P = engine::ui::SpritePainter;

namespace {

const Color kRim{0.80f, 0.50f, 0.08f, 1};
const Color kInk{0.22f, 0.13f, 0.07f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kCheek{1.0f, 0.55f, 0.55f, 0.8f};

// With a radius of 0.83, a point 0.5 from the centre gives -0.33, inside, and one at 0.95 gives
// 0.12, outside.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// A round face in the coin's manner: a darker rim, then the fill.
std::vector<PaintLayer> face(const Color& fill, const Color& rim) {
    // The fill covers all but the outer 0.12 of the rim's disc, which stays visible as a ring.
    return {{[](Vec2 p) { return circle(p, Vec2(0), 0.95f); }, rim},
            {[](Vec2 p) { return circle(p, Vec2(0), 0.83f); }, fill}};
}

void add(std::vector<PaintLayer>& layers, std::function<float(Vec2)> sdf, const Color& c) {
    layers.push_back({std::move(sdf), c});
}

void dotEyes(std::vector<PaintLayer>& l, float y, float r) {
    // The smaller of two distances joins the shapes, so both eyes fit in one layer. The values are
    // captured by copy because the layer outlives this call.
    add(l, [=](Vec2 p) { return std::min(circle(p, {-0.32f, y}, r), circle(p, {0.32f, y}, r)); }, kInk);
}

// Brows slanting down to the nose; slope grows with the temper.
void brows(std::vector<PaintLayer>& l, float slope, float width) {
    // Slope lifts the outer ends and drops the inner ones by the same amount; width is half the
    // stroke's thickness. The mildest face has slope 0.05, with ends at 0.47 and 0.33; the
    // angriest has 0.19, with ends at 0.61 and 0.19.
    add(l,
        [=](Vec2 p) {
            return std::min(P::segment(p, {-0.58f, 0.42f + slope}, {-0.14f, 0.38f - slope}),
                            P::segment(p, {0.58f, 0.42f + slope}, {0.14f, 0.38f - slope})) -
                   width;
        },
        kInk);
}

// Temper must be 0, 1 or 2, since it indexes both colour tables directly; higher is angrier.
std::vector<PaintLayer> angry(int temper) {
    static const Color fills[] = {{1.0f, 0.80f, 0.22f, 1}, {1.0f, 0.58f, 0.18f, 1}, {0.92f, 0.26f, 0.16f, 1}};
    static const Color rims[] = {kRim, {0.82f, 0.36f, 0.08f, 1}, {0.62f, 0.10f, 0.08f, 1}};
    auto l = face(fills[temper], rims[temper]);
    brows(l, 0.05f + 0.07f * static_cast<float>(temper), 0.06f + 0.015f * static_cast<float>(temper));
    dotEyes(l, 0.14f, 0.1f);
    if (temper == 0) {
        add(l, [](Vec2 p) { return P::segment(p, {-0.3f, -0.42f}, {0.3f, -0.42f}) - 0.065f; }, kInk);
    } else {
        const float bend = temper == 1 ? 0.55f : 0.42f;
        add(l, [=](Vec2 p) { return P::arc(p, {0.0f, -0.82f + bend}, bend, 35.0f, 145.0f) - 0.07f; }, kInk);
    }
    return l;
}

// Eyes and mouth are chosen separately: 0 has open eyes and a curved smile, 1 open eyes and the
// grin, 2 shut eyes, cheeks and the curved smile.
std::vector<PaintLayer> happy(int variant) {
    auto l = face({1.0f, 0.80f, 0.22f, 1}, kRim);
    if (variant == 2) {
        // Eyes shut with joy.
        add(l,
            [](Vec2 p) {
                return std::min(P::arc(p, {-0.32f, 0.1f}, 0.16f, 20.0f, 160.0f),
                                P::arc(p, {0.32f, 0.1f}, 0.16f, 20.0f, 160.0f)) -
                       0.055f;
            },
            kInk);
        add(l, [](Vec2 p) { return std::min(circle(p, {-0.56f, -0.2f}, 0.13f), circle(p, {0.56f, -0.2f}, 0.13f)); },
            kCheek);
    } else {
        dotEyes(l, 0.2f, 0.11f);
    }
    if (variant == 1) {
        // A wide open grin: the lower half of a disc.
        add(l, [](Vec2 p) { return std::max(circle(p, {0.0f, -0.12f}, 0.5f), p.y + 0.12f); }, kInk);
        // The teeth are a band from y = -0.30 to -0.14, clipped by the same disc so that they
        // cannot stick out of the mouth.
        add(l, [](Vec2 p) { return std::max(circle(p, {0.0f, -0.12f}, 0.5f), std::abs(p.y + 0.22f) - 0.08f); },
            kWhite);
    } else {
        add(l, [](Vec2 p) { return P::arc(p, {0.0f, -0.02f}, 0.48f, 205.0f, 335.0f) - 0.07f; }, kInk);
    }
    return l;
}

std::vector<PaintLayer> thumbsUp() {
    const Color skin{1.0f, 0.78f, 0.50f, 1}, shade{0.80f, 0.52f, 0.28f, 1}, cuff{0.25f, 0.52f, 0.95f, 1};
    std::vector<PaintLayer> l;
    // Both outlines, each 0.05 larger than its fill, go down before either fill. Painting fist and
    // thumb one after the other would leave the thumb's outline across the fist.
    add(l, [](Vec2 p) { return P::roundBox(p - Vec2(0.08f, -0.3f), {0.5f, 0.42f}, 0.2f) - 0.05f; }, shade);
    add(l, [](Vec2 p) { return P::segment(p, {-0.16f, -0.05f}, {-0.02f, 0.74f}) - 0.24f; }, shade);
    add(l, [](Vec2 p) { return P::roundBox(p - Vec2(0.08f, -0.3f), {0.5f, 0.42f}, 0.2f); }, skin);
    add(l, [](Vec2 p) { return P::segment(p, {-0.16f, -0.05f}, {-0.02f, 0.74f}) - 0.19f; }, skin);
    add(l,
        [](Vec2 p) {
            // Starts beyond any real distance so that the first finger line always replaces it.
            float d = 1e9f;
            for (float y : {-0.1f, -0.3f, -0.5f}) d = std::min(d, P::segment(p, {0.18f, y}, {0.52f, y}));
            return d - 0.03f;
        },
        shade);
    add(l, [](Vec2 p) { return P::roundBox(p - Vec2(-0.66f, -0.3f), {0.2f, 0.5f}, 0.08f); }, cuff);
    return l;
}

std::vector<PaintLayer> note() {
    const Color ink{0.36f, 0.24f, 0.62f, 1};
    std::vector<PaintLayer> l;
    add(l,
        [](Vec2 p) {
            const float heads = std::min(P::ellipse(p, {-0.42f, -0.56f}, {0.27f, 0.2f}),
                                         P::ellipse(p, {0.42f, -0.4f}, {0.27f, 0.2f}));
            const float stems = std::min(P::segment(p, {-0.19f, -0.52f}, {-0.19f, 0.55f}),
                                         P::segment(p, {0.65f, -0.36f}, {0.65f, 0.72f})) -
                                0.06f;
            // The beam's ends at -0.25 and 0.71 match the stems' outer sides, -0.19 - 0.06 and
            // 0.65 + 0.06, so the joined shape has no step there.
            const float beam = P::polygon(p, {{-0.25f, 0.42f}, {0.71f, 0.6f}, {0.71f, 0.84f}, {-0.25f, 0.66f}});
            return std::min({heads, stems, beam});
        },
        ink);
    return l;
}

std::vector<PaintLayer> poop() {
    const Color brown{0.55f, 0.33f, 0.15f, 1}, dark{0.40f, 0.22f, 0.09f, 1};
    // One shape serves outline and fill: grow widens every piece by the same amount, so the dark
    // copy at 0.05 shows as a border round the brown one.
    auto pile = [](Vec2 p, float grow) {
        return std::min({P::ellipse(p, {0.0f, -0.55f}, {0.84f + grow, 0.3f + grow}),
                         P::ellipse(p, {0.0f, -0.14f}, {0.62f + grow, 0.27f + grow}),
                         P::ellipse(p, {0.0f, 0.22f}, {0.4f + grow, 0.22f + grow}),
                         P::polygon(p, {{-0.22f, 0.3f}, {0.2f, 0.3f}, {0.14f, 0.74f}}) - grow});
    };
    std::vector<PaintLayer> l;
    add(l, [=](Vec2 p) { return pile(p, 0.05f); }, dark);
    add(l, [=](Vec2 p) { return pile(p, 0.0f); }, brown);
    add(l, [](Vec2 p) { return std::min(circle(p, {-0.24f, -0.12f}, 0.14f), circle(p, {0.24f, -0.12f}, 0.14f)); },
        kWhite);
    // Both pupils are shifted by the same (0.03, -0.02) from the whites' centres, so the eyes look
    // the same way.
    add(l, [](Vec2 p) { return std::min(circle(p, {-0.21f, -0.14f}, 0.065f), circle(p, {0.27f, -0.14f}, 0.065f)); },
        kInk);
    add(l, [](Vec2 p) { return P::arc(p, {0.0f, -0.36f}, 0.24f, 210.0f, 330.0f) - 0.045f; }, kInk);
    return l;
}

std::vector<PaintLayer> arrow() {
    return {{[](Vec2 p) { return P::polygon(p, {{-0.85f, 0.95f}, {0.85f, 0.95f}, {0.0f, -0.75f}}) - 0.05f; },
             kWhite}};
}

// An empty result means an unknown name. A new picture needs its line here, or Get returns an
// empty sprite for it.
std::optional<std::vector<PaintLayer>> layersFor(const std::string& name) {
    if (name == IndicatorPictures::kLessLessAngry) return angry(0);
    if (name == IndicatorPictures::kLessAngry) return angry(1);
    if (name == IndicatorPictures::kAngry) return angry(2);
    if (name == IndicatorPictures::kHappy1) return happy(0);
    if (name == IndicatorPictures::kHappy2) return happy(1);
    if (name == IndicatorPictures::kHappy3) return happy(2);
    if (name == IndicatorPictures::kThumbsUp) return thumbsUp();
    if (name == IndicatorPictures::kNote) return note();
    if (name == IndicatorPictures::kPoop) return poop();
    if (name == IndicatorPictures::kArrow) return arrow();
    return std::nullopt;
}

}  // namespace

engine::ui::Sprite IndicatorPictures::Get(const std::string& name) {
    // The frame is one of the interface's own sprites and has no layers here, so it must be
    // handled before the lookup below.
    if (name == kFrame) return engine::ui::Sprites::get(name);
    // Drawn once; later calls only look it up.
    if (engine::ui::Sprite known = engine::ui::Sprites::find(name)) return known;
    auto layers = layersFor(name);
    if (!layers) return engine::ui::Sprite();
    return engine::ui::Sprites::addPainted(name, std::move(*layers));
}

// The bubble's frame and pointer are left out, as they are not moods.
const std::vector<std::string>& IndicatorPictures::Names() {
    static const std::vector<std::string> names = {kAngry,  kLessAngry, kLessLessAngry, kHappy1, kHappy2,
                                                   kHappy3, kThumbsUp,  kNote,          kPoop};
    return names;
}
