// A picture cut from a texture: the pixel rectangle, its pivot and how many pixels make a world unit.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    // x, y, width, height in texture pixels from the lower-left.
    Vec4 rect{0.0f};
    // 0..1 inside the rectangle; (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;

    // The whole texture.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    Vec2 worldSize() const { return Vec2(rect.z, rect.w) / pixelsPerUnit; }
};

}  // namespace engine
