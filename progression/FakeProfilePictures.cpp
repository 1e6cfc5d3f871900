/*
 * Paints the faces from distance functions and keeps them in the interface's sprite registry.
 * Layers turns one row of kFaces into a stack of shapes, Get paints that stack under the name
 * "FakeProfile_" plus its index, and All gathers the whole set. Get looks the name up before
 * painting, so both ways of asking share the same sprites.
 */
#include "progression/FakeProfilePictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

using engine::Color;
using engine::Vec2;
using engine::ui::PaintLayer;
using P = engine::ui::SpritePainter;

namespace {

// Chooses which hair layers are added; Bald adds none.
enum class Hair { Short, Long, Bun, Curly, Bald };

struct Face {
    Color backdrop, skin, hair;
    Hair style;
    bool glasses;
};

const Color kInk{0.16f, 0.11f, 0.09f, 1};
const Color kCheek{1.0f, 0.5f, 0.5f, 0.55f};

// The row's index becomes part of the sprite's name, and there must be kCount rows: a missing one
// would be filled with zeros, giving transparent colours.
const Face kFaces[FakeProfilePictures::kCount] = {
    {{0.45f, 0.72f, 0.95f, 1}, {1.0f, 0.84f, 0.70f, 1}, {0.35f, 0.22f, 0.12f, 1}, Hair::Short, false},
    {{0.98f, 0.72f, 0.45f, 1}, {0.78f, 0.55f, 0.38f, 1}, {0.12f, 0.1f, 0.1f, 1}, Hair::Curly, false},
    {{0.62f, 0.86f, 0.55f, 1}, {0.98f, 0.80f, 0.66f, 1}, {0.92f, 0.66f, 0.22f, 1}, Hair::Long, true},
    {{0.88f, 0.55f, 0.78f, 1}, {0.55f, 0.37f, 0.25f, 1}, {0.1f, 0.08f, 0.08f, 1}, Hair::Bun, false},
    {{0.98f, 0.88f, 0.40f, 1}, {0.95f, 0.76f, 0.60f, 1}, {0.60f, 0.28f, 0.16f, 1}, Hair::Long, false},
    {{0.55f, 0.62f, 0.95f, 1}, {0.86f, 0.65f, 0.48f, 1}, {0.4f, 0.4f, 0.42f, 1}, Hair::Bald, true},
    {{0.50f, 0.85f, 0.82f, 1}, {1.0f, 0.86f, 0.74f, 1}, {0.8f, 0.25f, 0.15f, 1}, Hair::Curly, false},
    {{0.96f, 0.60f, 0.55f, 1}, {0.68f, 0.47f, 0.32f, 1}, {0.25f, 0.16f, 0.1f, 1}, Hair::Short, true},
};

// Signed distance to a circle's edge: negative inside, zero on the edge, positive outside. For a
// radius of 0.96 around the origin, the point (0.5, 0) gives -0.46.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// The order of the layers is their stacking, from the back to the front: the backdrop comes first
// and the glasses last.
std::vector<PaintLayer> Layers(const Face& f) {
    std::vector<PaintLayer> l;
    l.push_back({[](Vec2 p) { return circle(p, Vec2(0), 0.96f); }, f.backdrop});
    // Hair behind the head.
    if (f.style == Hair::Long)
        l.push_back({[](Vec2 p) { return P::roundBox(p - Vec2(0.0f, -0.05f), {0.62f, 0.62f}, 0.4f); }, f.hair});
    if (f.style == Hair::Bun) l.push_back({[](Vec2 p) { return circle(p, {0.0f, 0.72f}, 0.24f); }, f.hair});
    if (f.style == Hair::Curly)
        l.push_back({[](Vec2 p) {
                         // Seven circles along an arch over the head, at angles from 0.35 to 2.75
                         // radians. The smallest distance joins them into one shape, and the huge
                         // start value loses to the first circle.
                         float d = 1e9f;
                         for (int i = 0; i < 7; ++i) {
                             const float a = 0.35f + 0.4f * static_cast<float>(i);
                             d = std::min(d, circle(p, {0.58f * std::cos(a), 0.16f + 0.52f * std::sin(a)}, 0.22f));
                         }
                         return d;
                     },
                     f.hair});
    // Shoulders and neck.
    l.push_back({[](Vec2 p) { return std::max(P::ellipse(p, {0.0f, -1.0f}, {0.78f, 0.42f}), circle(p, Vec2(0), 0.96f)); },
                 Color{f.backdrop.r * 0.7f, f.backdrop.g * 0.7f, f.backdrop.b * 0.7f, 1.0f}});
    l.push_back({[](Vec2 p) { return P::roundBox(p - Vec2(0.0f, -0.5f), {0.16f, 0.2f}, 0.06f); }, f.skin});
    l.push_back({[](Vec2 p) { return P::ellipse(p, {0.0f, 0.08f}, {0.46f, 0.52f}); }, f.skin});
    // Hair on top.
    if (f.style == Hair::Short || f.style == Hair::Long || f.style == Hair::Bun)
        l.push_back({[](Vec2 p) {
                         // The larger of two distances keeps what lies in both shapes: the cap's
                         // ellipse and the half-plane above y = 0.34 - 0.1x. The fringe therefore
                         // slants, from 0.38 at x = -0.4 to 0.30 at x = 0.4.
                         return std::max(P::ellipse(p, {0.0f, 0.3f}, {0.5f, 0.36f}), -(p.y - 0.34f + 0.1f * p.x));
                     },
                     f.hair});
    // Eyes, cheeks and a smile.
    l.push_back({[](Vec2 p) { return std::min(circle(p, {-0.17f, 0.12f}, 0.06f), circle(p, {0.17f, 0.12f}, 0.06f)); }, kInk});
    l.push_back({[](Vec2 p) { return std::min(circle(p, {-0.28f, -0.06f}, 0.08f), circle(p, {0.28f, -0.06f}, 0.08f)); }, kCheek});
    l.push_back({[](Vec2 p) { return P::arc(p, {0.0f, -0.02f}, 0.2f, 210.0f, 330.0f) - 0.035f; }, kInk});
    if (f.glasses)
        l.push_back({[](Vec2 p) {
                         // The absolute value turns each disc into a ring, and taking off 0.025
                         // below makes the rim 0.05 wide. The bridge runs between x = -0.05 and
                         // 0.05, where the two rings come closest.
                         const float rims = std::min(std::abs(circle(p, {-0.17f, 0.12f}, 0.12f)),
                                                     std::abs(circle(p, {0.17f, 0.12f}, 0.12f)));
                         return std::min(rims - 0.025f, P::segment(p, {-0.05f, 0.13f}, {0.05f, 0.13f}) - 0.02f);
                     },
                     kInk});
    return l;
}

}  // namespace

const std::vector<engine::ui::Sprite>& FakeProfilePictures::All() {
    static std::vector<engine::ui::Sprite> sprites;
    // The list is kept only while its first sprite is still the registered one; otherwise it is
    // built again from Get.
    if (!sprites.empty() && sprites.front() == engine::ui::Sprites::find("FakeProfile_0")) return sprites;
    sprites.clear();
    for (int i = 0; i < kCount; ++i) sprites.push_back(Get(i));
    return sprites;
}

engine::ui::Sprite FakeProfilePictures::Get(int i) {
    // Clamped before the name is made, so -1 gives face 0 and 9 gives face 7 without registering
    // further names.
    const int face = std::clamp(i, 0, kCount - 1);
    const std::string name = "FakeProfile_" + std::to_string(face);
    if (engine::ui::Sprite s = engine::ui::Sprites::find(name)) return s;
    return engine::ui::Sprites::addPainted(name, Layers(kFaces[face]), kSize);
}
