// One opened font file: HarfBuzz for shaping and metrics, FreeType for drawing glyphs.
#pragma once
#include <memory>
#include <string>

struct hb_font_t;
struct FT_FaceRec_;

namespace engine::ui {

class FontFace {
  public:
    // nullptr when the file cannot be read as a font.
    static std::unique_ptr<FontFace> open(const std::string& path, int index, std::string family);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    const std::string& family() const { return family_; }
    int index() const { return index_; }

    // Scale set by the caller before each use (the shaper sets size x 64).
    hb_font_t* hb() const { return hb_; }
    FT_FaceRec_* ft() const { return ft_; }

    bool hasChar(char32_t c) const;
    // Per em: ascender above the baseline (positive), descender below it (negative), extra line gap.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineGap() const { return lineGap_; }
    // Colour bitmaps in fixed strikes (an emoji font).
    bool colourBitmaps() const { return colour_; }

  private:
    FontFace() = default;

    std::string path_;
    std::string family_;
    int index_ = 0;
    hb_font_t* hb_ = nullptr;
    FT_FaceRec_* ft_ = nullptr;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineGap_ = 0.0f;
    bool colour_ = false;
};

}  // namespace engine::ui
