/*
 * Draws one quad from a fixed texture name or from a callback, which takes precedence while set.
 * Texture 0 falls back to the atlas's white region, so the rect shows plain colour.
 */
#include "engine/ui/UiRawImage.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

uint32_t UiRawImage::texture() const {
    return source_ ? source_() : texture_;
}

void UiRawImage::setTexture(uint32_t glTexture, bool straightAlpha) {
    texture_ = glTexture;
    // Without this the earlier callback would keep overriding the new name.
    source_ = nullptr;
    straightAlpha_ = straightAlpha;
}

void UiRawImage::setTextureSource(std::function<uint32_t()> source, bool straightAlpha) {
    source_ = std::move(source);
    straightAlpha_ = straightAlpha;
}

void UiRawImage::populate(UiDrawContext& ctx) {
    const Color c = drawColor(ctx.alpha);
    if (c.a <= 0.0f) return;
    const UiBounds b = rect().localBounds();
    const uint32_t tex = texture();
    if (tex == 0) {
        const AtlasRegion& w = UiAtlas::shared().white();
        ctx.list.setTexture(UiTexture{UiTexture::Kind::Atlas, static_cast<uint32_t>(w.page), false});
        ctx.list.quad(b.min, b.max, w.uvLo, w.uvHi, c);
        return;
    }
    ctx.list.setTexture(UiTexture{UiTexture::Kind::External, tex, straightAlpha_});
    // uvRect_ holds origin and size, while the quad wants two opposite corners.
    ctx.list.quad(b.min, b.max, Vec2(uvRect_.x, uvRect_.y),
                  Vec2(uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w), c);
}

}  // namespace engine::ui
