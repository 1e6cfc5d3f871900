/*
 * Describes the built-in shapes as layers of signed distance functions and turns such layers into
 * premultiplied RGBA pixels. A recipe holds functions, a size and a border but no pixels, so it
 * can be looked up cheaply and composed later. Composing samples each layer at every pixel centre
 * and blends them in list order, the first at the bottom. Distances are in picture units, where
 * the square runs from -1 to 1 with y up, and are converted to pixels only while blending.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::ui {
namespace {

constexpr int kIcon = SpritePainter::kIconSize;

using Layer = PaintLayer;

// Projects p onto the line through a and b, clamps to the ends and measures from there. a and b
// must differ, since the projection divides by their squared distance.
float segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. v needs at
// least one point, and neighbouring points must differ.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Counts edges crossed by a ray from p towards +x; each crossing flips the sign, so an odd
        // count means inside and winding order does not matter. One height test includes its end
        // and the other does not, so a vertex level with p is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// half reaches to the outer edge, and r rounds the corners inward from it. With half (1, 1) and r
// 0.25, the centre gives q = (-0.75, -0.75) and a distance of -1.
float roundBox(Vec2 p, Vec2 half, float r) {
    const Vec2 q = glm::abs(p) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Alternates outer and inner points every 36 degrees from the top. The shift of 0.06 balances the
// height: with outer 0.98 the top tip lands at 0.92 and the lowest tips near -0.85, instead of
// 0.98 and -0.79.
std::vector<Vec2> starPoints(float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = math::kPi * 0.5f + static_cast<float>(i) * math::kPi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        v.emplace_back(std::cos(a) * r, std::sin(a) * r - 0.06f);
    }
    return v;
}

float heart(Vec2 p) {
    // Lobes of radius sqrt(2)/4 on a square turned 45 degrees; tip at the origin.
    constexpr float k = 0.62f, lift = 0.552f;
    Vec2 q((p.x) * k, p.y * k + lift);
    // Mirrors the left half onto the right, so one lobe and one straight side describe the whole
    // outline.
    q.x = std::abs(q.x);
    float d;
    if (q.y + q.x > 1.0f) {
        d = glm::length(q - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    } else {
        // Below the lobes the nearest outline point is either the notch at (0, 1) or a point on
        // the diagonal side; left of the diagonal is inside.
        const Vec2 a = q - Vec2(0.0f, 1.0f);
        const Vec2 b = q - Vec2(0.5f * std::max(q.x + q.y, 0.0f));
        d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * math::sign(q.x - q.y);
    }
    // Undoes the scaling by k, so antialiasing stays one pixel wide.
    return d / k;
}

const Color kWhite{1, 1, 1, 1};

// An empty result means the name is unknown here. The lambdas capture their points by value
// because they are called after this function has returned.
std::vector<Layer> layersFor(const std::string& name) {
    if (name == "Circle") return {{[](Vec2 p) { return glm::length(p) - 0.94f; }, kWhite}};
    if (name == "Ring") return {{[](Vec2 p) { return std::abs(glm::length(p) - 0.76f) - 0.18f; }, kWhite}};
    if (name == "Star") {
        auto pts = starPoints(0.98f, 0.42f);
        return {{[pts](Vec2 p) { return polygon(p, pts); }, kWhite}};
    }
    if (name == "Arrow") {
        const std::vector<Vec2> pts = {{-0.85f, -0.2f}, {0.08f, -0.2f}, {0.08f, -0.64f}, {0.9f, 0.0f},
                                       {0.08f, 0.64f},  {0.08f, 0.2f},  {-0.85f, 0.2f}};
        // Subtracting 0.04 grows the outline and rounds its outer corners, taking the tip from 0.9
        // to 0.94.
        return {{[pts](Vec2 p) { return polygon(p, pts) - 0.04f; }, kWhite}};
    }
    if (name == "Check")
        return {{[](Vec2 p) {
                     return std::min(segment(p, {-0.68f, 0.04f}, {-0.2f, -0.48f}),
                                     segment(p, {-0.2f, -0.48f}, {0.72f, 0.52f})) -
                            0.16f;
                 },
                 kWhite}};
    if (name == "Cross")
        return {{[](Vec2 p) {
                     return std::min(segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}),
                                     segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f})) -
                            0.16f;
                 },
                 kWhite}};
    if (name == "Heart") return {{heart, kWhite}};
    if (name == "Coin") {
        auto pts = starPoints(0.44f, 0.19f);
        return {
            {[](Vec2 p) { return glm::length(p) - 0.95f; }, Color{0.80f, 0.50f, 0.08f, 1}},
            {[](Vec2 p) { return glm::length(p) - 0.80f; }, Color{1.00f, 0.80f, 0.22f, 1}},
            {[](Vec2 p) { return std::abs(glm::length(p) - 0.66f) - 0.025f; }, Color{0.88f, 0.60f, 0.12f, 1}},
            {[pts](Vec2 p) { return polygon(p, pts); }, Color{1.00f, 0.93f, 0.58f, 1}},
        };
    }
    return {};
}

// lround(v * 255) as a byte; the library call cost a tenth of a picture's painting. Halves round away
// from zero as lround does: adding 0.5 in double is exact for every float in range.
uint8_t toByte(float v) {
    // Channels have to lie in 0..1, as the cast keeps just the low eight bits: 0.5 gives 127.5 and
    // then 128, but 1.01 would give 258 and wrap to 2.
    const float x = v * 255.0f;
    if (x >= 0.0f && x < 1e9f) return static_cast<uint8_t>(static_cast<long>(static_cast<double>(x) + 0.5));
    return static_cast<uint8_t>(std::lround(x));
}

// Premultiplied "over" of each layer's antialiased coverage; pxPerUnit turns distances into pixels.
PaintedSprite composeLayers(const std::vector<Layer>& layers, int size) {
    PaintedSprite out;
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    // The picture is two units wide, so 128 pixels make 64 pixels per unit.
    const float pxPerUnit = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, and flips y because rows run from the top: at size 128 the
            // first pixel is at about (-0.992, 0.992).
            const Vec2 p((static_cast<float>(x) + 0.5f) / pxPerUnit - 1.0f,
                         1.0f - (static_cast<float>(y) + 0.5f) / pxPerUnit);
            float r = 0, g = 0, b = 0, a = 0;
            for (const Layer& l : layers) {
                // Coverage falls from 1 to 0 across one pixel centred on the edge: half a pixel
                // inside is full, on the edge 0.5, half a pixel outside none.
                const float cov = std::clamp(0.5f - l.sdf(p) * pxPerUnit, 0.0f, 1.0f) * l.color.a;
                r = l.color.r * cov + r * (1 - cov);
                g = l.color.g * cov + g * (1 - cov);
                b = l.color.b * cov + b * (1 - cov);
                a = cov + a * (1 - cov);
            }
            uint8_t* d =
                &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            d[0] = toByte(r);
            d[1] = toByte(g);
            d[2] = toByte(b);
            d[3] = toByte(a);
        }
    return out;
}

PaintRecipe roundedRect() {
    // Nine-slice panel: the corners stay round at any size.
    constexpr int size = 64, radius = 24, border = 28;
    // At 64 pixels a unit is 32 pixels, so the box stops half a pixel short of the picture's edge.
    // The round corners end 24.5 pixels in, within the 28 pixel border, which leaves 8 pixels in
    // the middle to stretch.
    const Layer l{[](Vec2 p) { return roundBox(p, Vec2(1.0f - 0.5f / 32.0f), radius / 32.0f); }, kWhite};
    return {{l}, size, Vec4(border)};
}

}  // namespace

// Every name listed here must be one that recipe() accepts; a new shape needs both.
const std::vector<std::string>& SpritePainter::names() {
    static const std::vector<std::string> n = {"RoundedRect", "Circle", "Ring",  "Star", "Arrow",
                                               "Coin",        "Heart",  "Check", "Cross"};
    return n;
}

std::optional<PaintRecipe> SpritePainter::recipe(const std::string& name) {
    if (name == "RoundedRect") return roundedRect();
    auto layers = layersFor(name);
    if (layers.empty()) return std::nullopt;
    return PaintRecipe{std::move(layers), kIcon, Vec4(0.0f)};
}

PaintedSprite SpritePainter::compose(const std::vector<PaintLayer>& layers, int size) {
    return composeLayers(layers, std::max(1, size));
}

// The ui:: prefix selects the free functions above; without it each member would call itself
// without end.
float SpritePainter::segment(Vec2 p, Vec2 a, Vec2 b) { return ui::segment(p, a, b); }
float SpritePainter::polygon(Vec2 p, const std::vector<Vec2>& v) { return ui::polygon(p, v); }
float SpritePainter::roundBox(Vec2 p, Vec2 half, float r) { return ui::roundBox(p, half, r); }

// Gives a distance to a bare curve, never negative, so the caller subtracts half the stroke width.
// Angles are only raised by full turns to reach a0, so a0 should not be below -180. For an arc
// from 200 to 340, a point straight below c has angle -90, becomes 270 and lies within.
float SpritePainter::arc(Vec2 p, Vec2 c, float r, float a0, float a1) {
    const Vec2 d = p - c;
    float a = std::atan2(d.y, d.x) * 180.0f / math::kPi;
    while (a < a0) a += 360.0f;
    if (a <= a1) return std::abs(glm::length(d) - r);
    auto end = [&](float deg) {
        const float t = deg * math::kPi / 180.0f;
        return glm::length(p - (c + r * Vec2(std::cos(t), std::sin(t))));
    };
    // Beyond the sweep the nearest point is one of the two ends.
    return std::min(end(a0), end(a1));
}

float SpritePainter::ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    // Scaled distance: exact on the axes, close enough for small pictures elsewhere.
    const Vec2 q = (p - c) / radii;
    const float k = glm::length(q);
    // Zero on the outline and negative inside, down to minus the smaller radius at the centre.
    // Both radii must be non-zero.
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

}  // namespace engine::ui
