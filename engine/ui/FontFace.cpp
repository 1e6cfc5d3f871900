#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/ui/FontLibrary.h"

namespace engine::ui {

std::unique_ptr<FontFace> FontFace::open(const std::string& path, int index, std::string family) {
    FT_Library lib = FontLibrary::freetype();
    if (!lib) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), index, &ft) != 0 || !ft) return nullptr;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(ft);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);

    std::unique_ptr<FontFace> f(new FontFace());
    f->path_ = path;
    f->family_ = std::move(family);
    f->index_ = index;
    f->hb_ = font;
    f->ft_ = ft;
    f->colour_ = FT_HAS_COLOR(ft) && !FT_IS_SCALABLE(ft);
    const int upem = static_cast<int>(hb_face_get_upem(hb_font_get_face(font)));
    hb_font_set_scale(font, upem, upem);
    hb_font_extents_t ext{};
    if (upem > 0 && hb_font_get_h_extents(font, &ext)) {
        f->ascender_ = static_cast<float>(ext.ascender) / static_cast<float>(upem);
        f->descender_ = static_cast<float>(ext.descender) / static_cast<float>(upem);
        f->lineGap_ = static_cast<float>(ext.line_gap) / static_cast<float>(upem);
    }
    return f;
}

FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (ft_) FT_Done_Face(ft_);
}

bool FontFace::hasChar(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hb_, c, &glyph) && glyph != 0;
}

}  // namespace engine::ui
