// The one source of the interface's icons and pictures: drawn shapes (rounded rect, circle, ring, star,
// arrow, coin, heart, check, cross), colour emoji ("emoji:1F600") and pictures added at run time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class Sprites {
  public:
    static Sprite get(const std::string& name);
    // Straight-alpha RGBA rows from the top; replaces nothing (an existing name is returned as is).
    static Sprite add(const std::string& name, int w, int h, const uint8_t* rgba, Vec4 border = Vec4(0.0f));
    static const std::vector<std::string>& shapeNames();
};

}  // namespace engine::ui
