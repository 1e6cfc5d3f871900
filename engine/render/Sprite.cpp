/*
 * Makes a sprite of a whole texture; with none, its rectangle stays zero.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->rect = Vec4(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        s->name = texture->name();
    }
    s->texture = std::move(texture);
    // Zero or less falls back to 100, as worldSize() divides by it.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

}  // namespace engine
