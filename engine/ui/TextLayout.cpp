/*
 * Turns styled spans into positioned glyphs, sprites and lines. The spans are flattened into one
 * UTF-32 string with a parallel array giving each character's span. Each paragraph between
 * newlines then gets bidi levels, is wrapped by measured advances, and has its lines split into
 * runs, put in visual order, shaped and placed. One HarfBuzz buffer serves all shaping, so results
 * must be read before the next run is shaped. Character positions are absolute in the flattened
 * string, except that bidi levels count from the paragraph and HarfBuzz clusters from the start of
 * the shaped line.
 */
#include "engine/ui/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <memory>

#include "engine/ui/FontAsset.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {
namespace {

// The object replacement character stands for a sprite, so a sprite takes one place in the string
// like any letter.
constexpr char32_t kObject = 0xFFFC;
// Inline sprites stand on the baseline like a capital with a little descent.
constexpr float kSpriteAscent = 0.85f;
constexpr float kSpriteGap = 0.1f;

// Appends the decoded characters. A bad byte becomes U+FFFD and decoding resumes at the next byte,
// so a sequence cut off after E2 82 yields two replacements.
void appendUtf8(std::u32string& out, std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // The length is checked before the continuation bytes are read, so a sequence cut short at
        // the end stays within s.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
}

// The no-break space counts here, so it is trimmed at line ends like other spaces, though
// breakAfter() allows no break at it.
bool isSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || c == 0x00A0 || c == U'\t';
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Tells whether a line may end after character i: after a space, a hyphen or a CJK character, or
// before a CJK character. The sprite placeholder is outside the CJK ranges and offers no break of
// its own.
bool breakAfter(const std::u32string& t, size_t i) {
    const char32_t c = t[i];
    if (isSpace(c) && c != 0x00A0) return true;
    if (c == U'-' || isCjk(c)) return true;
    return i + 1 < t.size() && isCjk(t[i + 1]);
}

// Also covers the zero-width joiner and variation selectors, which must stay in the face of the
// character before them to combine with it.
bool isMark(char32_t c) {
    const auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

hb_script_t scriptOf(char32_t c) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

bool neutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

// The steps of one layout, sharing its buffers.
class TextShaper {
  public:
    TextShaper(TextLayout& out, const TextLayoutParams& p) : out_(out), p_(p), buffer_(hb_buffer_create()) {}
    ~TextShaper() { hb_buffer_destroy(buffer_); }
    // The destructor frees the buffer, so a copy would free it twice.
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    void run() {
        primary_ = p_.font ? p_.font->primary() : nullptr;
        // Without a usable font the layout keeps its text but has no lines.
        if (!primary_) return;
        size_t start = 0;
        const std::u32string& t = out_.logical_;
        // Runs one step past the end to close the last paragraph; "a\n" therefore gives two lines,
        // the second empty.
        for (size_t i = 0; i <= t.size(); ++i)
            if (i == t.size() || t[i] == U'\n') {
                paragraph(start, i);
                start = i + 1;
            }
        for (const LaidLine& l : out_.lines_) out_.width_ = std::max(out_.width_, l.width);
        out_.height_ = top_;
    }

  private:
    // A stretch of characters that can be shaped in one call; an odd level reads right to left.
    // face may be null for a sprite.
    struct Run {
        size_t start, end;  // absolute character range
        int level;
        int span;
        FontFace* face;
        hb_script_t script;
        bool sprite;
    };

    float sizeOf(int span) const {
        const int s = out_.spans_[static_cast<size_t>(span)].size;
        return static_cast<float>(s > 0 ? s : p_.size);
    }
    const RichSpan& spanAt(size_t i) const { return out_.spans_[static_cast<size_t>(out_.spanOf_[i])]; }
    float spriteWidth(int span) const {
        const float aspect =
            p_.spriteAspect ? p_.spriteAspect(out_.spans_[static_cast<size_t>(span)].sprite) : 1.0f;
        return sizeOf(span) * aspect;
    }

    void paragraph(size_t a, size_t b) {
        // Levels start at 0, left to right, and stay so if FriBidi fails.
        levels_.assign(b - a, 0);
        if (b > a) bidiLevels(a, b);
        std::vector<std::pair<size_t, size_t>> ranges;
        // A width of zero or less turns wrapping off. An empty paragraph still becomes one line,
        // so blank lines take up height.
        if (p_.wrapWidth > 0.0f && b > a)
            ranges = wrap(a, b);
        else
            ranges.emplace_back(a, b);
        for (auto [la, lb] : ranges) line(a, la, lb);
    }

    void bidiLevels(size_t a, size_t b) {
        const auto n = static_cast<FriBidiStrIndex>(b - a);
        std::vector<FriBidiChar> chars(out_.logical_.begin() + static_cast<std::ptrdiff_t>(a),
                                       out_.logical_.begin() + static_cast<std::ptrdiff_t>(b));
        std::vector<FriBidiCharType> types(chars.size());
        std::vector<FriBidiBracketType> brackets(chars.size());
        std::vector<FriBidiLevel> levels(chars.size());
        fribidi_get_bidi_types(chars.data(), n, types.data());
        fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
        // Lets FriBidi take the paragraph's direction from its first strongly directional
        // character.
        FriBidiParType base = FRIBIDI_PAR_ON;
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
            return;
        for (size_t i = 0; i < chars.size(); ++i) levels_[i] = levels[i];
    }

    // Runs of one face, script, bidi level and span over [a, b); paragraph starts at pa.
    std::vector<Run> itemize(size_t pa, size_t a, size_t b) const {
        std::vector<Run> runs;
        const std::u32string& t = out_.logical_;
        FontFace* face = nullptr;
        hb_script_t script = HB_SCRIPT_COMMON;
        for (size_t i = a; i < b; ++i) {
            const char32_t c = t[i];
            const int span = out_.spanOf_[i];
            const int level = levels_[i - pa];
            const bool sprite = out_.spans_[static_cast<size_t>(span)].sprite >= 0;
            hb_script_t sc = scriptOf(c);
            // Spaces, digits and punctuation take the script of the text before them, so they do
            // not split a run.
            if (neutralScript(sc)) sc = script;
            FontFace* f = face;
            // A mark stays in the current face even if that face lacks it, and a neutral character
            // stays if the face has it. Everything else asks the font, which may choose a fallback
            // face.
            if (!sprite && (!f || !(isMark(c) || (neutralScript(scriptOf(c)) && f->hasChar(c)))))
                f = p_.font->faceFor(c);
            const bool same = !runs.empty() && !sprite && !runs.back().sprite && runs.back().span == span &&
                              runs.back().level == level && runs.back().face == f &&
                              (runs.back().script == sc || neutralScript(runs.back().script));
            if (same) {
                runs.back().end = i + 1;
                // A run that began with neutral characters takes the first real script: in "(abc"
                // the bracket joins the Latin run if the face matches.
                if (neutralScript(runs.back().script)) runs.back().script = sc;
            } else {
                runs.push_back(Run{i, i + 1, level, span, f, sc, sprite});
            }
            // A sprite leaves face and script alone, so the text after it carries on as before.
            if (!sprite) {
                face = f;
                script = sc;
            }
        }
        return runs;
    }

    // Shapes run r with the line's characters [la, lb) as context.
    void shape(const Run& r, size_t la, size_t lb) {
        // The whole line is passed with the run marked inside it, so letters such as Arabic ones
        // can join across run borders. Clusters then count from la, not from the run.
        hb_buffer_clear_contents(buffer_);
        const auto* text = reinterpret_cast<const uint32_t*>(out_.logical_.data() + la);
        hb_buffer_add_utf32(buffer_, text, static_cast<int>(lb - la), static_cast<unsigned>(r.start - la),
                            static_cast<int>(r.end - r.start));
        hb_buffer_set_direction(buffer_, (r.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // A neutral script is left unset for HarfBuzz to guess; the guess fills in only what is
        // unset.
        if (!neutralScript(r.script)) hb_buffer_set_script(buffer_, r.script);
        hb_buffer_guess_segment_properties(buffer_);
        // Positions are in 1/64 pixel, so size 32 gives a scale of 2048 and results are divided by
        // 64. The scale is set on every call because runs of different sizes may share a face.
        const int scale = math::checkedCast<int>(sizeOf(r.span) * 64.0f, 0);
        hb_font_set_scale(r.face->hb(), scale, scale);
        hb_shape(r.face->hb(), buffer_, nullptr, 0);
    }

    float boldExtra(int span) const {
        return out_.spans_[static_cast<size_t>(span)].bold ? sizeOf(span) * TextLayout::kBoldWidening : 0.0f;
    }

    // Measures [a, b) in pixels per character. A cluster's width goes to one character and the
    // rest of it stays 0: with an "fi" ligature, f holds the width and i none. Bold widening and
    // sprite gaps must match those in line(), or lines would be wrapped at a different width than
    // they are drawn.
    std::vector<float> advances(size_t pa, size_t a, size_t b) {
        std::vector<float> adv(b - a, 0.0f);
        for (const Run& r : itemize(pa, a, b)) {
            if (r.sprite) {
                adv[r.start - a] = spriteWidth(r.span) + sizeOf(r.span) * kSpriteGap;
                continue;
            }
            shape(r, a, b);
            unsigned n = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
            for (unsigned g = 0; g < n; ++g)
                adv[info[g].cluster] += static_cast<float>(pos[g].x_advance) / 64.0f + boldExtra(r.span);
        }
        return adv;
    }

    // Fills lines greedily; the returned ranges cover [a, b) without gaps, trailing spaces
    // included. With 10 pixels per character and a limit of 50, "ab cdef" overflows at e, breaks
    // after the space and gives "ab " and "cdef".
    std::vector<std::pair<size_t, size_t>> wrap(size_t a, size_t b) {
        const std::vector<float> adv = advances(a, a, b);
        const std::u32string& t = out_.logical_;
        std::vector<std::pair<size_t, size_t>> lines;
        size_t lineStart = a;
        float width = 0.0f;
        std::ptrdiff_t lastBreak = -1;
        for (size_t i = a; i < b; ++i) {
            const float w = adv[i - a];
            // Spaces may hang past the limit. Requiring i > lineStart puts at least one character
            // on each line, even one wider than the limit.
            if (!isSpace(t[i]) && width + w > p_.wrapWidth && i > lineStart) {
                // Without a break opportunity on this line, the word is cut before the character
                // that does not fit.
                const size_t at = lastBreak >= static_cast<std::ptrdiff_t>(lineStart)
                                      ? static_cast<size_t>(lastBreak) + 1
                                      : i;
                lines.emplace_back(lineStart, at);
                lineStart = at;
                width = 0.0f;
                lastBreak = -1;
                // Characters moved to the new line are counted again, along with the breaks among
                // them.
                for (size_t k = at; k < i; ++k) {
                    width += adv[k - a];
                    if (breakAfter(t, k)) lastBreak = static_cast<std::ptrdiff_t>(k);
                }
            }
            width += w;
            if (breakAfter(t, i)) lastBreak = static_cast<std::ptrdiff_t>(i);
        }
        lines.emplace_back(lineStart, b);
        return lines;
    }

    // Highest levels first: each maximal sequence at or above a level turns around (rule L2).
    static void reorder(std::vector<Run>& runs) {
        // With no odd level minOdd stays at 255 and nothing moves. Levels 0 1 1 0 turn runs A B C
        // D into A C B D. Only whole runs move, as HarfBuzz already returns the glyphs of a
        // right-to-left run in visual order.
        int maxLevel = 0, minOdd = 255;
        for (const Run& r : runs) {
            maxLevel = std::max(maxLevel, r.level);
            if (r.level & 1) minOdd = std::min(minOdd, r.level);
        }
        for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl)
            for (size_t i = 0; i < runs.size();) {
                if (runs[i].level < lvl) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && runs[j].level >= lvl) ++j;
                std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                             runs.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
    }

    void line(size_t pa, size_t a, size_t b) {
        // Trailing spaces are not shaped and add no width, but the line's character range still
        // includes them.
        size_t visibleEnd = b;
        while (visibleEnd > a && isSpace(out_.logical_[visibleEnd - 1])) --visibleEnd;
        std::vector<Run> runs = itemize(pa, a, visibleEnd);
        reorder(runs);
        const int lineIndex = static_cast<int>(out_.lines_.size());
        // Remembers where this line's items begin, because their vertical position is known only
        // once every run has been measured.
        const size_t firstGlyph = out_.glyphs_.size(), firstSprite = out_.sprites_.size();
        std::vector<uint32_t> order;
        float pen = 0.0f;
        float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
        // Line height follows the primary face even for glyphs from a fallback face, so a fallback
        // does not change the spacing. The descender is expected to be negative.
        auto grow = [&](float size) {
            ascent = std::max(ascent, size * primary_->ascender());
            descent = std::max(descent, -size * primary_->descender());
            gap = std::max(gap, size * primary_->lineGap());
        };
        // A blank line takes the size of its newline or first trimmed space, or the default size
        // at the end of the text.
        if (runs.empty())
            grow(static_cast<float>(a < out_.spanOf_.size() ? sizeOf(out_.spanOf_[a]) : p_.size));
        for (const Run& r : runs) {
            const float size = sizeOf(r.span);
            grow(size);
            if (r.sprite) {
                LaidSprite s;
                s.index = spanAt(r.start).sprite;
                s.span = r.span;
                s.line = lineIndex;
                s.x = pen;
                s.width = spriteWidth(r.span);
                s.height = size;
                s.cluster = static_cast<uint32_t>(r.start);
                out_.sprites_.push_back(s);
                order.push_back(s.cluster);
                ascent = std::max(ascent, size * kSpriteAscent);
                descent = std::max(descent, size * (1.0f - kSpriteAscent));
                pen += s.width + size * kSpriteGap;
                continue;
            }
            shape(r, a, visibleEnd);
            unsigned n = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
            const float extra = boldExtra(r.span);
            for (unsigned g = 0; g < n; ++g) {
                LaidGlyph lg;
                lg.face = r.face;
                lg.glyph = info[g].codepoint;
                lg.x = pen + static_cast<float>(pos[g].x_offset) / 64.0f;
                // HarfBuzz offsets point up while layout y grows downwards, hence the sign.
                lg.y = -static_cast<float>(pos[g].y_offset) / 64.0f;  // the baseline is added below
                lg.advance = static_cast<float>(pos[g].x_advance) / 64.0f + extra;
                lg.size = size;
                lg.span = r.span;
                lg.line = lineIndex;
                // Turns the line's cluster number into an absolute character index.
                lg.cluster = static_cast<uint32_t>(a + info[g].cluster);
                out_.glyphs_.push_back(lg);
                // Several glyphs of one cluster, such as a letter and its accent, are listed once.
                if (order.empty() || order.back() != lg.cluster) order.push_back(lg.cluster);
                pen += lg.advance;
            }
        }
        LaidLine l;
        l.width = pen;
        l.top = top_;
        l.baseline = top_ + ascent;
        // Spacing scales the height but not the baseline, so extra room falls below the text.
        l.height = (ascent + descent + gap) * p_.lineSpacing;
        l.firstChar = static_cast<uint32_t>(a);
        l.endChar = static_cast<uint32_t>(b);
        for (size_t i = firstGlyph; i < out_.glyphs_.size(); ++i) out_.glyphs_[i].y += l.baseline;
        for (size_t i = firstSprite; i < out_.sprites_.size(); ++i)
            out_.sprites_[i].top = l.baseline - out_.sprites_[i].height * kSpriteAscent;
        out_.lines_.push_back(l);
        out_.order_.push_back(std::move(order));
        top_ += l.height;
    }

    TextLayout& out_;
    const TextLayoutParams& p_;
    hb_buffer_t* buffer_;
    FontFace* primary_ = nullptr;
    // One level per character of the current paragraph, counted from its start.
    std::vector<int> levels_;
    // Top of the next line; after the last line it is the total height.
    float top_ = 0.0f;
};

TextLayout TextLayout::build(const std::vector<RichSpan>& spans, const TextLayoutParams& params) {
    TextLayout out;
    out.spans_ = spans;
    for (size_t s = 0; s < spans.size(); ++s) {
        if (spans[s].sprite >= 0)
            out.logical_.push_back(kObject);
        else
            appendUtf8(out.logical_, spans[s].text);
        // Gives the characters just added the index s: "ab", a sprite and "c" yield 0 0 1 2. A
        // span with empty text adds none.
        out.spanOf_.resize(out.logical_.size(), static_cast<int>(s));
    }
    // Carriage returns never show; a tab reads as a space.
    for (size_t i = 0; i < out.logical_.size(); ++i)
        if (out.logical_[i] == U'\t') out.logical_[i] = U' ';
    // Goes backwards so erasing does not shift characters still to be visited. Both arrays lose
    // the same entry, or later characters would take the wrong style.
    for (size_t i = out.logical_.size(); i-- > 0;)
        if (out.logical_[i] == U'\r') {
            out.logical_.erase(i, 1);
            out.spanOf_.erase(out.spanOf_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (out.logical_.empty()) return out;
    TextShaper(out, params).run();
    return out;
}

// Character indices from left to right as displayed; a line number out of range gives an empty
// list.
std::vector<uint32_t> TextLayout::visualOrder(int line) const {
    if (line < 0 || line >= static_cast<int>(order_.size())) return {};
    return order_[static_cast<size_t>(line)];
}

}  // namespace engine::ui
