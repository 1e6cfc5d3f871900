// Glyph pictures rasterised with FreeType into the interface atlas on first use, per face, glyph,
// pixel size and weight. Lives for the process.
#pragma once
#include <cstdint>

#include "engine/ui/UiAtlas.h"

namespace engine::ui {

class FontFace;

struct GlyphImage {
    AtlasRegion region;
    int left = 0;  // pixels from the pen to the picture's left edge
    int top = 0;   // pixels from the baseline up to the picture's top edge
    int width = 0, height = 0;
    bool empty() const { return width == 0 || height == 0; }
};

class GlyphCache {
  public:
    static constexpr int kMaxPixelSize = 256;

    static const GlyphImage& get(FontFace& face, uint32_t glyph, int pixelSize, bool bold);
};

}  // namespace engine::ui
