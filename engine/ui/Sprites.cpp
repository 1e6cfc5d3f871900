/*
 * Makes sprites by name on first request and remembers their frames in one map. A lookup tries the
 * map, then emoji, then the painted shapes. Emoji and added pictures hand their pixels to the
 * shared atlas at once, while painted ones pass a function that draws them later. Sprites hold
 * plain pointers into the map, so a recorded frame must be neither erased nor replaced.
 */
#include "engine/ui/Sprites.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Resources.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/SpritePainter.h"

namespace engine::ui {
namespace {

constexpr const char* kEmojiPrefix = "emoji:";
constexpr const char* kEmojiFont = "Ui/Fonts/Emoji";
// Emoji strikes are large; this keeps an inline emoji sharp at ordinary text sizes.
constexpr int kEmojiPixels = 72;

// Each frame has its own heap allocation, so its address holds while the map grows.
std::map<std::string, std::unique_ptr<SpriteFrame>>& frames() {
    static std::map<std::string, std::unique_ptr<SpriteFrame>> f;
    return f;
}

std::set<std::string> g_warned;
// A reset lets warnings appear again but leaves the frames, which existing sprites still point to.
ENGINE_STATIC_RESET([] { g_warned.clear(); });

void warnOnce(const std::string& key, const std::string& message) {
    if (g_warned.insert(key).second) Log::warning(message);
}

Sprite keep(const std::string& name, const std::optional<AtlasRegion>& region, Vec2 size, Vec4 border) {
    // Without a region nothing is recorded, so a later request for the name tries again.
    if (!region) return Sprite();
    auto frame = std::make_unique<SpriteFrame>(SpriteFrame{name, *region, size, border});
    const SpriteFrame* raw = frame.get();
    // Assigning over an existing name would destroy a frame still in use; callers look the name up
    // first.
    frames()[name] = std::move(frame);
    return Sprite(raw);
}

Sprite store(const std::string& name, int w, int h, const uint8_t* premultiplied, Vec4 border) {
    return keep(name, UiAtlas::shared().add(w, h, premultiplied), Vec2(w, h), border);
}

Sprite storePainted(const std::string& name, std::vector<PaintLayer> layers, int size, Vec4 border) {
    size = std::max(1, size);
    // The closure owns the layers, since they are needed after this call returns. Region and
    // picture share the clamped size, so the byte counts match.
    auto region = UiAtlas::shared().addLater(
        size, size, [layers = std::move(layers), size] { return SpritePainter::compose(layers, size).rgba; });
    return keep(name, region, Vec2(size, size), border);
}

// Takes the first face in the font's fallback chain that opens and has colour bitmaps.
FontFace* emojiFace() {
    auto asset = Resources::loadAsset<FontAsset>(kEmojiFont);
    if (asset)
        for (const FontSource& source : asset->chain())
            if (FontFace* f = FontLibrary::open(source); f && f->colourBitmaps()) return f;
    return nullptr;
}

// Box filter from the strike's BGRA (premultiplied) down to kEmojiPixels on the long side.
std::vector<uint8_t> downscale(const FT_Bitmap& bm, int& w, int& h) {
    const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
    // Scales the long side to 72 and keeps the proportions: 136x128 becomes 72x68. A smaller
    // strike is enlarged.
    const float k = static_cast<float>(kEmojiPixels) / static_cast<float>(std::max(sw, sh));
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * k)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * k)));
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each output pixel averages at least one source pixel. From 136 to 72 columns, output
            // 0 reads column 0 and output 1 reads columns 1 and 2.
            const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
            const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* s = bm.buffer + static_cast<std::ptrdiff_t>(sy) * bm.pitch + sx * 4;
                    // Swaps BGRA to RGBA. Averaging premultiplied values keeps transparent pixels
                    // from tinting the edges.
                    sum[0] += s[2];
                    sum[1] += s[1];
                    sum[2] += s[0];
                    sum[3] += s[3];
                }
            const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            uint8_t* d = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(sum[c] / n);
        }
    return out;
}

Sprite emoji(const std::string& name) {
    const std::string hex = name.substr(std::string(kEmojiPrefix).size());
    char* end = nullptr;
    const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
    FontFace* face = emojiFace();
    FT_Face ft = face ? face->ft() : nullptr;
    // The whole rest of the name must be one hexadecimal code point; "emoji:1F468-200D" stops at
    // the hyphen and takes the fallback.
    const FT_UInt glyph = ft && end && *end == '\0' ? FT_Get_Char_Index(ft, static_cast<FT_ULong>(cp)) : 0;
    // The order matters: a missing face leaves glyph at 0, so the FreeType calls are not reached
    // with a null face. Size 0 selects the font's first bitmap strike.
    if (glyph == 0 || FT_Select_Size(ft, 0) != 0 || FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR) != 0 ||
        ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        // All emoji share one key, so only the first failure is logged.
        warnOnce("emoji", "[ UI ] No colour emoji for " + name +
                              " (Debian package fonts-noto-color-emoji); it shows as a circle.");
        const Sprite circle = Sprites::get("Circle");
        if (!circle) return circle;
        // Remembered under the emoji's name, so the font is looked for once.
        auto frame = std::make_unique<SpriteFrame>(*circle.frame());
        frame->name = name;
        const SpriteFrame* raw = frame.get();
        frames()[name] = std::move(frame);
        return Sprite(raw);
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px = downscale(ft->glyph->bitmap, w, h);
    return store(name, w, h, px.data(), Vec4(0.0f));
}

}  // namespace

Sprite Sprite::named(const std::string& name) {
    return Sprites::get(name);
}

Sprite Sprites::get(const std::string& name) {
    auto& f = frames();
    if (auto it = f.find(name); it != f.end()) return Sprite(it->second.get());
    if (name.rfind(kEmojiPrefix, 0) == 0) return emoji(name);
    if (auto recipe = SpritePainter::recipe(name))
        return storePainted(name, std::move(recipe->layers), recipe->size, recipe->border);
    // Unknown names are not recorded, so a picture added later under this name will be found.
    warnOnce("name:" + name, "[ UI ] Unknown sprite '" + name + "'.");
    return Sprite();
}

Sprite Sprites::find(const std::string& name) {
    auto& f = frames();
    auto it = f.find(name);
    return it != f.end() ? Sprite(it->second.get()) : Sprite();
}

Sprite Sprites::add(const std::string& name, int w, int h, const uint8_t* rgba, Vec4 border) {
    auto& f = frames();
    if (auto it = f.find(name); it != f.end()) return Sprite(it->second.get());
    // rgba must hold w * h * 4 bytes; the copy leaves the caller's pixels untouched.
    std::vector<uint8_t> pre(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Multiplies colour by alpha, with 127 added to round to nearest: 200 at alpha 128 gives 100.
    for (size_t i = 0; i < pre.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            pre[i + c] = static_cast<uint8_t>((pre[i + c] * pre[i + 3] + 127) / 255);
    return store(name, w, h, pre.data(), border);
}

Sprite Sprites::addPainted(const std::string& name, std::vector<PaintLayer> layers, int size, Vec4 border) {
    auto& f = frames();
    if (auto it = f.find(name); it != f.end()) return Sprite(it->second.get());
    return storePainted(name, std::move(layers), size, border);
}

const std::vector<std::string>& Sprites::shapeNames() {
    return SpritePainter::names();
}

}  // namespace engine::ui
