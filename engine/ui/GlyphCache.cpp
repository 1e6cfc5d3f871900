#include "engine/ui/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/FontFace.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

using Key = std::tuple<const FontFace*, uint32_t, int, bool>;

std::map<Key, GlyphImage>& cache() {
    static std::map<Key, GlyphImage> c;
    return c;
}

GlyphImage rasterise(FontFace& face, uint32_t glyph, int px, bool bold) {
    GlyphImage img;
    FT_Face ft = face.ft();
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px)) != 0) return img;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return img;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && bold)
        FT_Outline_Embolden(&slot->outline,
                            static_cast<FT_Pos>(static_cast<float>(px) * 64.0f * TextLayout::kBoldWidening));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return img;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return img;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const int row = bm.pitch >= 0 ? y : h - 1 - y;
        const uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bm.pitch);
        for (int x = 0; x < w; ++x) {
            const uint8_t a = src[x];
            uint8_t* d =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            d[0] = d[1] = d[2] = d[3] = a;
        }
    }
    auto region = UiAtlas::shared().add(w, h, rgba.data());
    if (!region) return img;
    img.region = *region;
    img.left = slot->bitmap_left;
    img.top = slot->bitmap_top;
    img.width = w;
    img.height = h;
    return img;
}

}  // namespace

const GlyphImage& GlyphCache::get(FontFace& face, uint32_t glyph, int pixelSize, bool bold) {
    const int px = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Key key{&face, glyph, px, bold};
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    return c.emplace(key, rasterise(face, glyph, px, bold)).first->second;
}

}  // namespace engine::ui
