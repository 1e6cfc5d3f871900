/*
 * Lays out rich text and emits it as atlas quads in the rect's local space. laidOut() parses and
 * builds a layout only when an input differs from the cached one, and populate() aligns that
 * layout in the rect before drawing sprites, glyphs and strike lines from it. Layout distances run
 * downward from the origin at the text's top left, while local y runs upward, so the draw methods
 * subtract them. Wrapped and unwrapped layouts have separate caches, so measuring one doesn't
 * discard the other.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {
namespace {

// The share of a line's spare width that goes on its left; left alignments take the default 0.
float horizontalFactor(UiAlign a) {
    switch (a) {
        case UiAlign::UpperCenter:
        case UiAlign::MiddleCenter:
        case UiAlign::LowerCenter:
            return 0.5f;
        case UiAlign::UpperRight:
        case UiAlign::MiddleRight:
        case UiAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// The share of the spare height that goes above the text, so upper alignments give 0 and lower
// ones 1.
float verticalFactor(UiAlign a) {
    switch (a) {
        case UiAlign::MiddleLeft:
        case UiAlign::MiddleCenter:
        case UiAlign::MiddleRight:
            return 0.5f;
        case UiAlign::LowerLeft:
        case UiAlign::LowerCenter:
        case UiAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// Strike line height above the baseline and its thickness, as fractions of the size.
constexpr float kStrikeRise = 0.3f;
constexpr float kStrikeThickness = 0.06f;

}  // namespace

UiText::UiText() = default;

// Everything that shapes the layout must be both compared here and stored in the cache below, or a
// change to it would keep showing the old text. The returned reference lasts until this cache is
// next rebuilt. Colour and alignment are left out because they are applied while drawing.
const TextLayout& UiText::laidOut(Cache& cache, float wrapWidth) {
    const FontAsset* font = font_ ? font_.get() : FontAsset::defaultFont().get();
    const SpriteSheet* sheet = sheet_ ? sheet_.get() : SpriteSheet::defaultSheet().get();
    const bool same = cache.layout && cache.text == text_ && cache.font == font && cache.sheet == sheet &&
                      cache.size == size_ && cache.rich == rich_ && cache.wrapWidth == wrapWidth &&
                      cache.lineSpacing == lineSpacing_;
    if (same) return *cache.layout;
    TextLayoutParams p;
    p.font = font;
    p.size = size_;
    p.wrapWidth = wrapWidth;
    p.lineSpacing = lineSpacing_;
    p.spriteAspect = [sheet](int index) {
        const Vec2 px = sheet->sprite(index).pixelSize();
        // Width over height, so a 64 by 32 sprite gives 2; a sprite without height counts as
        // square instead of dividing by zero.
        return px.y > 0.0f ? px.x / px.y : 1.0f;
    };
    auto spans = RichText::parse(text_, rich_, sheet->count());
    cache = Cache{
        text_, font,      sheet,        size_,
        rich_, wrapWidth, lineSpacing_, std::make_shared<const TextLayout>(TextLayout::build(spans, p))};
    return *cache.layout;
}

const TextLayout& UiText::layout() {
    // A width of 0 stands for no wrapping, so a collapsed rect is kept just above it and still
    // wraps.
    const float wrapWidth = wrap_ ? std::max(rect().size().x, 1e-3f) : 0.0f;
    if (!wrap_) return laidOut(unwrapped_, 0.0f);
    return laidOut(current_, wrapWidth);
}

// Uses the unwrapped layout even when wrapping is on, so the answer doesn't depend on the rect's
// current width.
float UiText::preferredWidth() {
    return laidOut(unwrapped_, 0.0f).width();
}
// With wrapping on, this follows the rect's current width, so the width should be set before
// asking.
float UiText::preferredHeight() {
    return layout().height();
}

Color UiText::spanColor(const RichSpan& s, const Color& base) const {
    return s.color ? *s.color : base;
}

// A centred line of 120 in a width of 200 starting at -100 begins at -60. A line wider than the
// rect has negative spare width and spills out on both sides when centred.
float UiText::lineLeft(const LaidLine& line, float left, float width) const {
    return left + (width - line.width) * horizontalFactor(align_);
}

void UiText::populate(UiDrawContext& ctx) {
    if (drawColor(ctx.alpha).a <= 0.0f || text_.empty()) return;
    const TextLayout& l = layout();
    const UiBounds b = rect().localBounds();
    // For a rect from -50 to 50 and a text height of 40, middle alignment puts the top at 20 and
    // the bottom at -20.
    const float top = b.max.y - (b.size().y - l.height()) * verticalFactor(align_);
    const Vec2 origin(b.min.x, top);
    drawSprites(ctx, l, origin, color());
    drawGlyphs(ctx, l, origin, color());
    // Strikes come last so that they lie over the glyphs.
    drawStrikes(ctx, l, origin, color());
}

void UiText::drawGlyphs(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base) {
    const float width = rect().localBounds().size().x;
    for (const LaidGlyph& g : l.glyphs()) {
        if (!g.face) continue;
        const RichSpan& span = l.spans()[static_cast<size_t>(g.span)];
        // Glyphs are requested at their on-screen size to stay sharp: size 20 at 1.5 pixels per
        // unit asks for 30 pixels, and tiny text for at least 1.
        const int px = std::max(1, static_cast<int>(std::lround(g.size * ctx.pixelsPerUnit)));
        const GlyphImage& img = GlyphCache::get(*g.face, g.glyph, px, span.bold);
        if (img.empty()) continue;
        // Converts image pixels back to canvas units: 20 units over 30 pixels makes a 15 pixel
        // wide image 10 units wide. Beyond kMaxPixelSize the scale is taken from that limit, so
        // larger text stretches the image.
        const float unitsPerPx = g.size / static_cast<float>(std::min(px, GlyphCache::kMaxPixelSize));
        const float baseline = origin.y - g.y;
        const float x0 = lineLeft(l.lines()[static_cast<size_t>(g.line)], origin.x, width) + g.x +
                         static_cast<float>(img.left) * unitsPerPx;
        const float y1 = baseline + static_cast<float>(img.top) * unitsPerPx;
        const float x1 = x0 + static_cast<float>(img.width) * unitsPerPx;
        const float y0 = y1 - static_cast<float>(img.height) * unitsPerPx;
        const float slant = span.italic ? kItalicSlant : 0.0f;
        // Italics shift each corner by its height above the baseline, so parts below it lean the
        // other way and the baseline stays put. Corners run lower-left, upper-left, upper-right,
        // lower-right, and uv must follow the same order.
        const Vec2 pos[4] = {{x0 + (y0 - baseline) * slant, y0},
                             {x0 + (y1 - baseline) * slant, y1},
                             {x1 + (y1 - baseline) * slant, y1},
                             {x1 + (y0 - baseline) * slant, y0}};
        const AtlasRegion& r = img.region;
        const Vec2 uv[4] = {r.uvLo, {r.uvLo.x, r.uvHi.y}, r.uvHi, {r.uvHi.x, r.uvLo.y}};
        ctx.list.setTexture(UiTexture{UiTexture::Kind::Atlas, static_cast<uint32_t>(r.page), false});
        ctx.list.quad(pos, uv, drawColor(ctx.alpha, spanColor(span, base)));
    }
}

void UiText::drawSprites(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base) {
    if (l.sprites().empty()) return;
    const SpriteSheet* sheet = sheet_ ? sheet_.get() : SpriteSheet::defaultSheet().get();
    const float width = rect().localBounds().size().x;
    for (const LaidSprite& s : l.sprites()) {
        const Sprite sprite = sheet->sprite(s.index);
        if (!sprite) continue;
        const RichSpan& span = l.spans()[static_cast<size_t>(s.span)];
        const Color text = spanColor(span, base);
        // An untinted sprite keeps its own colours but takes the text's alpha, so it fades with
        // the words around it.
        const Color c = span.spriteTint ? text : Color{1.0f, 1.0f, 1.0f, text.a};
        const float x0 = lineLeft(l.lines()[static_cast<size_t>(s.line)], origin.x, width) + s.x;
        const float y1 = origin.y - s.top;
        const AtlasRegion& r = sprite.frame()->region;
        ctx.list.setTexture(UiTexture{UiTexture::Kind::Atlas, static_cast<uint32_t>(r.page), false});
        ctx.list.quad(Vec2(x0, y1 - s.height), Vec2(x0 + s.width, y1), r.uvLo, r.uvHi,
                      drawColor(ctx.alpha, c));
    }
}

void UiText::drawStrikes(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base) {
    const float width = rect().localBounds().size().x;
    const AtlasRegion& w = UiAtlas::shared().white();
    bool open = false;
    float x0 = 0, x1 = 0, y = 0, thick = 0;
    int span = -1, line = -1;
    // Emits the pending run as one quad, using the colour of the span that began it; it does
    // nothing when no run is open.
    auto flush = [&] {
        if (!open) return;
        const RichSpan& s = l.spans()[static_cast<size_t>(span)];
        ctx.list.setTexture(UiTexture{UiTexture::Kind::Atlas, static_cast<uint32_t>(w.page), false});
        ctx.list.quad(Vec2(x0, y - thick * 0.5f), Vec2(x1, y + thick * 0.5f), w.uvLo, w.uvHi,
                      drawColor(ctx.alpha, spanColor(s, base)));
        open = false;
    };
    for (const LaidGlyph& g : l.glyphs()) {
        if (!l.spans()[static_cast<size_t>(g.span)].strike) {
            flush();
            continue;
        }
        const float left = lineLeft(l.lines()[static_cast<size_t>(g.line)], origin.x, width) + g.x;
        // Neighbouring glyphs share one line until the span or text line changes or a gap exceeds
        // 1% of the size, which is 0.2 units at size 20.
        if (open && (g.span != span || g.line != line || std::abs(left - x1) > 0.01f * g.size)) flush();
        if (!open) {
            open = true;
            x0 = left;
            span = g.span;
            line = g.line;
            // At size 20 the line's centre sits 6 units above the baseline and is 1.2 thick.
            y = origin.y - l.lines()[static_cast<size_t>(g.line)].baseline + g.size * kStrikeRise;
            thick = g.size * kStrikeThickness;
        }
        // Extends by the advance, not the visible shape, so the line also covers the space between
        // letters.
        x1 = left + g.advance;
    }
    // A run that reaches the last glyph is still open here and would otherwise not be drawn.
    flush();
}

}  // namespace engine::ui
