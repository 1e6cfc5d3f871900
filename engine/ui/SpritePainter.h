// Draws the interface's shape icons procedurally, antialiased from signed distances.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

struct PaintedSprite {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, rows from the top
    Vec4 border{0.0f};
};

class SpritePainter {
  public:
    static const std::vector<std::string>& names();
    static std::optional<PaintedSprite> paint(const std::string& name);
};

}  // namespace engine::ui
