// Lays out styled text: picks a face of the font's chain per character, shapes each run with HarfBuzz,
// orders right-to-left runs with FriBidi, wraps at spaces and between CJK characters. Units are canvas
// units; y grows downwards from the top of the block, x from the left of each line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::ui {

class FontAsset;
class FontFace;

struct TextLayoutParams {
    const FontAsset* font = nullptr;
    int size = 32;
    float wrapWidth = 0.0f;  // <= 0: no wrapping
    float lineSpacing = 1.0f;
    // Width over height of sprite N, for inline sprites; square when unset.
    std::function<float(int)> spriteAspect;
};

struct LaidGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    float x = 0.0f;  // glyph origin from the line's left edge
    float y = 0.0f;  // glyph origin from the block's top (the baseline, plus any mark offset)
    float advance = 0.0f;
    float size = 0.0f;
    int span = 0;
    int line = 0;
    uint32_t cluster = 0;  // index of its first character in logical()
};

struct LaidSprite {
    int index = 0;
    int span = 0;
    int line = 0;
    float x = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    uint32_t cluster = 0;
};

struct LaidLine {
    float width = 0.0f;
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;
    uint32_t firstChar = 0, endChar = 0;  // logical range, trailing spaces included
};

class TextLayout {
  public:
    // Emboldening widens each glyph by this fraction of the size.
    static constexpr float kBoldWidening = 0.04f;

    static TextLayout build(const std::vector<RichSpan>& spans, const TextLayoutParams& params);

    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<LaidLine>& lines() const { return lines_; }
    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    const std::vector<LaidSprite>& sprites() const { return sprites_; }
    const std::vector<RichSpan>& spans() const { return spans_; }
    // The text as shaped, one code point per character, sprites as U+FFFC.
    const std::u32string& logical() const { return logical_; }
    // Logical character indices of a line's glyphs and sprites, left to right as drawn.
    std::vector<uint32_t> visualOrder(int line) const;

  private:
    friend class TextShaper;
    std::vector<RichSpan> spans_;
    std::u32string logical_;
    std::vector<int> spanOf_;
    std::vector<LaidLine> lines_;
    std::vector<LaidGlyph> glyphs_;
    std::vector<LaidSprite> sprites_;
    std::vector<std::vector<uint32_t>> order_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace engine::ui
