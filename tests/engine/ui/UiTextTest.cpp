/*
 * Checks text measuring and layout by two routes. lay() parses a string and builds a TextLayout
 * directly, for tests that look at single glyphs, faces and visual order; label() puts a UiText on
 * a 300x100 box under the canvas, so its setters and preferred sizes are exercised too. Sizes are
 * compared as ratios or bounds, because exact widths depend on the fonts found on the machine. The
 * last test swaps in font chains with a missing source and reads the fixture's log for the
 * warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontAsset.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiFixture.h"

using engine::LogLevel;
using engine::Vec2;
using engine::ui::FontAsset;
using engine::ui::FontSource;
using engine::ui::RichText;
using engine::ui::TextLayout;
using engine::ui::TextLayoutParams;
using engine::ui::UiText;

namespace {

// "marhaban": five Arabic letters, stored first-letter-first.
const std::string kArabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

// The params get the font through get(), which passes no ownership, so the default font has to
// stay alive while build() runs. The default wrap of 0 is the setting under which the mixed Arabic
// text must stay on one line.
TextLayout lay(const std::string& text, int size = 32, float wrap = 0.0f) {
    TextLayoutParams p;
    p.font = FontAsset::defaultFont().get();
    p.size = size;
    p.wrapWidth = wrap;
    return TextLayout::build(RichText::parse(text, true), p);
}

class UiTextTest : public test::UiFixture {
  protected:
    // Each call adds a new element, so two labels can be measured against each other. The 300 here
    // is the width that the wrapping test's lines must fit into.
    UiText& label(const std::string& text, int size = 32) {
        auto& o = box(canvas(), Vec2(0.0f), Vec2(300, 100), "Label");
        auto& t = o.add<UiText>();
        t.setText(text);
        t.setSize(size);
        return t;
    }
};

TEST_F(UiTextTest, PreferredSizeGrowsWithTextSizeAndLines) {
    const float shortW = label("Play").preferredWidth();
    const float longW = label("Play again").preferredWidth();
    const float bigW = label("Play", 64).preferredWidth();
    EXPECT_GT(shortW, 20.0f);
    EXPECT_GT(longW, shortW);
    // Going from size 32 to 64 should double the width; the slack is a tenth of the small width,
    // since rounded glyph advances need not scale exactly.
    EXPECT_NEAR(bigW, 2.0f * shortW, 0.1f * shortW);

    const float oneLine = label("Play").preferredHeight();
    EXPECT_GT(oneLine, 32.0f);
    EXPECT_NEAR(label("Play", 64).preferredHeight(), 2.0f * oneLine, 1.0f);
    EXPECT_NEAR(label("Play\nagain").preferredHeight(), 2.0f * oneLine, 1.0f);
    // Empty text measures exactly 0, not the height of one blank line.
    EXPECT_EQ(label("").preferredHeight(), 0.0f);
}

TEST_F(UiTextTest, WrappingAddsLinesButNotWidth) {
    auto& t = label("The quick brown fox jumps over the lazy dog");
    // Taken while the text is still on one line. Two wrapped lines give about 2.0 times this
    // height, which clears the 1.5 bound below.
    const float unwrappedHeight = t.preferredHeight();
    t.setWrapping(true);
    EXPECT_GT(t.layout().lines().size(), 1u);
    EXPECT_GT(t.preferredHeight(), unwrappedHeight * 1.5f);
    for (const auto& line : t.layout().lines()) EXPECT_LE(line.width, 300.0f);
    // Switching back must give a new layout: a stale one would still hold several lines and fit
    // into the 300.
    t.setWrapping(false);
    EXPECT_EQ(t.layout().lines().size(), 1u);
    EXPECT_GT(t.preferredWidth(), 300.0f);
}

TEST_F(UiTextTest, CjkWrapsBetweenCharacters) {
    // Ten ideographs and no spaces.
    std::string text;
    for (int i = 0; i < 10; ++i) text += "\xE4\xB8\x96";
    // An ideograph is about as wide as its size, so ten take some 320 units and three fit into
    // 100. That gives about four lines, and the check asks for at least three.
    const TextLayout l = lay(text, 32, 100.0f);
    EXPECT_GE(l.lines().size(), 3u);
    // A fatal check, because the next line indexes the first glyph.
    ASSERT_FALSE(l.glyphs().empty());
    EXPECT_NE(l.glyphs()[0].face->family().find("CJK"), std::string::npos);
}

TEST_F(UiTextTest, RichTagsChangeMetricsOnlyWhenRichIsOn) {
    auto& rich = label("<size=64>Go</size>");
    auto& literal = label("<size=64>Go</size>");
    // With rich text off the tag is drawn as text: 18 characters at size 32 against two at size
    // 64, hence wider but lower.
    literal.setRich(false);
    EXPECT_GT(rich.preferredHeight(), literal.preferredHeight() * 1.5f);
    EXPECT_GT(literal.preferredWidth(), rich.preferredWidth());
    auto& bold = label("<b>Go</b>");
    EXPECT_GT(bold.preferredWidth(), label("Go").preferredWidth());
    EXPECT_GT(label("Go <sprite=0>").preferredWidth(), label("Go").preferredWidth() + 30.0f);
}

TEST_F(UiTextTest, RightToLeftRunsAreShapedAndReordered) {
    // Logical order: a b c space, then the five letters; drawn left to right the Arabic word turns around.
    const TextLayout mixed = lay("abc " + kArabic);
    ASSERT_EQ(mixed.lines().size(), 1u);
    EXPECT_EQ(mixed.visualOrder(0), (std::vector<uint32_t>{0, 1, 2, 3, 8, 7, 6, 5, 4}));
    const TextLayout arabic = lay(kArabic);
    EXPECT_EQ(arabic.visualOrder(0), (std::vector<uint32_t>{4, 3, 2, 1, 0}));
    for (const auto& g : arabic.glyphs()) EXPECT_NE(g.face->family().find("Arabic"), std::string::npos);

    // Joined letters take their initial, medial and final forms, never the isolated one.
    const std::string beh = "\xD8\xA8";
    // Only the glyph number is copied out, so the temporary layout may go at the end of the
    // statement. at(0) throws on an empty layout instead of reading past its end.
    const uint32_t isolated = lay(beh).glyphs().at(0).glyph;
    const TextLayout word = lay(beh + beh + beh);
    // One glyph for each letter, so the loop below looks at an initial, a medial and a final form.
    ASSERT_EQ(word.glyphs().size(), 3u);
    for (const auto& g : word.glyphs()) EXPECT_NE(g.glyph, isolated);
}

TEST_F(UiTextTest, MissingFontsWarnOnceAndFallBack) {
    const FontSource missing{
        "Zorvik Missing Sans", {"/nonexistent/ZorvikMissing.ttf"}, 0, "fonts-zorvik-missing"};
    const FontSource dejavu{
        "DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, 0, "fonts-dejavu-core"};
    // The missing source comes first, so the text can only be drawn by passing over it to the
    // second one.
    auto withFallback = std::make_shared<const FontAsset>("Test", std::vector<FontSource>{missing, dejavu});
    auto& t = label("Hello");
    t.setFont(withFallback);
    EXPECT_GT(t.preferredWidth(), 0.0f);
    // One warning for the whole label, not one for each glyph; it has to carry both the family and
    // the source's last field.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Zorvik Missing Sans"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "fonts-zorvik-missing"));

    auto nothing = std::make_shared<const FontAsset>("Empty", std::vector<FontSource>{missing});
    auto& u = label("Hello");
    u.setFont(nothing);
    EXPECT_GT(u.preferredWidth(), 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "No font of the chain is installed"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
