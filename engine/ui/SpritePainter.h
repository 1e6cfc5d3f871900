// Draws the interface's shape icons procedurally, antialiased from signed distances.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

struct PaintedSprite {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, rows from the top
};

// One flat-coloured shape: a signed distance in the picture's square [-1, 1]^2 (y up), negative inside.
struct PaintLayer {
    std::function<float(Vec2)> sdf;
    Color color;
};

// What a named shape is drawn from, so it can be drawn later.
struct PaintRecipe {
    std::vector<PaintLayer> layers;
    int size = 0;
    Vec4 border{0.0f};
};

class SpritePainter {
  public:
    static constexpr int kIconSize = 128;

    static const std::vector<std::string>& names();
    static std::optional<PaintRecipe> recipe(const std::string& name);
    // The layers drawn over each other, antialiased, so pictures of the game look like the built-in icons.
    static PaintedSprite compose(const std::vector<PaintLayer>& layers, int size = kIconSize);

    // Distance helpers for the shapes.
    static float segment(Vec2 p, Vec2 a, Vec2 b);
    static float polygon(Vec2 p, const std::vector<Vec2>& v);
    static float roundBox(Vec2 p, Vec2 half, float r);
    // An arc of radius r about c from angle a0 to a1 (degrees, counter-clockwise from +x), as a line.
    static float arc(Vec2 p, Vec2 c, float r, float a0, float a1);
    static float ellipse(Vec2 p, Vec2 c, Vec2 radii);
};

}  // namespace engine::ui
