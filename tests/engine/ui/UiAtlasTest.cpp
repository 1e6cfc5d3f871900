/*
 * Checks that a sprite painted from distance functions is rasterised lazily into the shared atlas.
 * A counter inside one layer shows when painting happens: not when the sprite is added, once when
 * its page is first read, and not again on later reads. The pixels in the page are then compared
 * with a direct SpritePainter::compose() of the same layers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiAtlas.h"

using engine::Color;
using engine::Vec2;
using engine::ui::PaintLayer;
using engine::ui::SpritePainter;
using engine::ui::Sprites;
using engine::ui::UiAtlas;

namespace {

// Copies a region out row by row, because its rows lie kPageSize pixels apart in the page and are
// not contiguous. The result is tightly packed, four bytes a pixel, like the composed picture it
// is compared with.
std::vector<uint8_t> regionPixels(const UiAtlas::Page& page, const engine::ui::AtlasRegion& r) {
    std::vector<uint8_t> out(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    for (int row = 0; row < r.h; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * static_cast<size_t>(r.w) * 4],
                    &page.rgba[(static_cast<size_t>(r.y + row) * UiAtlas::kPageSize + static_cast<size_t>(r.x)) * 4],
                    static_cast<size_t>(r.w) * 4);
    return out;
}

// A painted picture costs nothing until something reads its page (only the renderer does), and then
// holds exactly what the painter composes, once.
TEST(UiAtlasTest, APaintedPictureIsDrawnWhenItsPageIsFirstRead) {
    // Shared ownership lets every copy of the layer raise the same counter, including one kept for
    // painting later.
    auto calls = std::make_shared<int>(0);
    const std::vector<PaintLayer> layers{
        {[calls](Vec2 p) {
             // Only this layer counts its calls, so the total is samples of one layer and not of
             // both.
             ++*calls;
             return glm::length(p - Vec2(0.2f, -0.1f)) - 0.6f;
         },
         Color{0.9f, 0.4f, 0.1f, 1.0f}},
        {[](Vec2 p) { return SpritePainter::roundBox(p, Vec2(0.3f, 0.5f), 0.1f); }, Color{0.1f, 0.2f, 0.8f, 0.6f}},
    };
    constexpr int kSize = 24;
    // The name has to be new here: a name already known keeps its earlier sprite, and the counter
    // of these layers would then never move.
    const auto sprite = Sprites::addPainted("AtlasTest_Deferred", layers, kSize);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.pixelSize(), Vec2(kSize));
    EXPECT_EQ(*calls, 0) << "nothing is painted before the page is read";

    // The place in the atlas is already assigned, although nothing has been painted into it.
    const auto& region = sprite.frame()->region;
    // This read is what triggers the painting, so the version is the one after it.
    const uint64_t version = UiAtlas::shared().page(region.page).version;
    const int painted = *calls;
    // One sample per pixel: 24 * 24 = 576 calls.
    EXPECT_EQ(painted, kSize * kSize);

    // Composing directly runs the layers again and brings the counter to 1152, which is why twice
    // the first count is expected below.
    const std::vector<uint8_t> expected = SpritePainter::compose(layers, kSize).rgba;
    EXPECT_EQ(regionPixels(UiAtlas::shared().page(region.page), region), expected);
    EXPECT_EQ(*calls, painted * 2) << "the second read paints nothing more (the compose above painted once)";
    EXPECT_EQ(UiAtlas::shared().page(region.page).version, version);

    EXPECT_EQ(Sprites::addPainted("AtlasTest_Deferred", layers, kSize), sprite) << "a known name is kept";
}

}  // namespace
