/*
 * Checks how marked-up text is split into styled spans and sprites. Each table row goes through
 * RichText::parse(), and describe() folds the resulting spans into one short string, so a single
 * comparison covers text, style, order and span borders. Rows with malformed or unknown tags
 * expect the tag back as plain text, which makes literal output the rule for whatever the parser
 * does not accept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using engine::ui::RichSpan;
using engine::ui::RichText;

namespace {

// Gives two upper-case digits for a component from 0 to 1; the buffer holds just those and the
// terminator. Rounding matters: 0x80 stored as 128/255 may come back a hair under 128, and a plain
// cast would then print 7F.
std::string hex(float v) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<int>(std::lround(v * 255.0f)));
    return buf;
}

// "{flags}text" per span, "<N>" or "<Nt>" for sprites, joined by '|'.
std::string describe(const std::vector<RichSpan>& spans) {
    std::string out;
    for (const RichSpan& s : spans) {
        // The bar makes span borders visible: literal text that was needlessly split would read
        // "a|b" instead of "ab" and fail.
        if (!out.empty()) out += "|";
        // Flags are written in a fixed order, so the result does not depend on how the tags were
        // nested.
        std::string flags;
        if (s.bold) flags += "b";
        if (s.italic) flags += "i";
        if (s.strike) flags += "s";
        if (s.color) flags += "c=" + hex(s.color->r) + hex(s.color->g) + hex(s.color->b) + hex(s.color->a);
        if (s.size) flags += "z" + std::to_string(s.size);
        if (!flags.empty()) out += "{" + flags + "}";
        // Sprite 0 is a valid index, so a negative value is what marks a span as text.
        out += s.sprite >= 0 ? "<" + std::to_string(s.sprite) + (s.spriteTint ? "t>" : ">") : s.text;
    }
    return out;
}

TEST(RichTextTest, ParsesTagsAndShowsTheRestLiterally) {
    struct Case {
        const char* text;
        bool rich;
        int spriteCount;
        const char* expected;
    };
    // A sprite count of -1 sets no upper limit, while 3 turns <sprite=5> into literal text.
    // Closing an inner colour brings back the outer one, six-digit colours get alpha FF, and tag
    // names are case-sensitive.
    const Case cases[] = {
        {"plain", true, -1, "plain"},
        {"a<b>b</b>c", true, -1, "a|{b}b|c"},
        {"<i>x</i><s>y</s>", true, -1, "{i}x|{s}y"},
        {"<b><i>x</i></b>", true, -1, "{bi}x"},
        {"<b>unclosed", true, -1, "{b}unclosed"},
        {"<color=#FF0000>r</color>", true, -1, "{c=FF0000FF}r"},
        {"<color=#00ff0080>g</color>", true, -1, "{c=00FF0080}g"},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", true, -1,
         "{c=FF0000FF}a|{c=00FF00FF}b|{c=FF0000FF}c|d"},
        {"<size=40>big</size>n", true, -1, "{z40}big|n"},
        {"a<sprite=3>b", true, -1, "a|<3>|b"},
        {"<sprite=2 tint=1><sprite=2 tint><sprite=2 tint=0>", true, -1, "<2t>|<2t>|<2>"},
        {"<color=#112233><sprite=1 tint></color>", true, -1, "{c=112233FF}<1t>"},
        // Malformed or unknown: shown as written.
        {"<color=red>x", true, -1, "<color=red>x"},
        {"<color=#12345>x", true, -1, "<color=#12345>x"},
        {"<color=#GG0000>x", true, -1, "<color=#GG0000>x"},
        {"<size=abc>x", true, -1, "<size=abc>x"},
        {"<size=-3>x", true, -1, "<size=-3>x"},
        {"<size=>x", true, -1, "<size=>x"},
        {"<sprite=x>", true, -1, "<sprite=x>"},
        {"<sprite=1 tint=2>", true, -1, "<sprite=1 tint=2>"},
        {"<sprite=5>", true, 3, "<sprite=5>"},
        {"</b>x", true, -1, "</b>x"},
        {"</color>x", true, -1, "</color>x"},
        {"<u>x</u>", true, -1, "<u>x</u>"},
        {"<B>x", true, -1, "<B>x"},
        {"a < b <b", true, -1, "a < b <b"},
        {"1 < 2 <b>3</b>", true, -1, "1 < 2 |{b}3"},
        // Rich text off: every tag literally.
        {"<b>x</b><sprite=1>", false, -1, "<b>x</b><sprite=1>"},
    };
    for (const auto& c : cases) {
        // Adds the row's input to a failure message, since all rows share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(RichText::parse(c.text, c.rich, c.spriteCount)), c.expected);
    }
}

}  // namespace
