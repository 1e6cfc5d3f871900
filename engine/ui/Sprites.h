// The one source of the interface's icons and pictures: drawn shapes (rounded rect, circle, ring, star,
// arrow, coin, heart, check, cross), colour emoji ("emoji:1F600") and pictures added at run time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"

namespace engine::ui {

class Sprites {
  public:
    static Sprite get(const std::string& name);
    // Only a picture already made under that name, else an empty sprite; never draws or warns.
    static Sprite find(const std::string& name);
    // Straight-alpha RGBA rows from the top; replaces nothing (an existing name is returned as is).
    static Sprite add(const std::string& name, int w, int h, const uint8_t* rgba, Vec4 border = Vec4(0.0f));
    // A picture drawn with SpritePainter::compose the first time the interface's pictures are drawn
    // (never, headless); an existing name is returned as is.
    static Sprite addPainted(const std::string& name, std::vector<PaintLayer> layers,
                             int size = SpritePainter::kIconSize, Vec4 border = Vec4(0.0f));
    static const std::vector<std::string>& shapeNames();
};

}  // namespace engine::ui
