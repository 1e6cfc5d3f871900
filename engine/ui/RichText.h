// Splits interface text into styled spans: <b>, <i>, <s>, <color=#RRGGBB[AA]>, <size=N>, <sprite=N>,
// <sprite=N tint[=1]>. Unknown or malformed tags stay as written; with rich off every tag does.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

struct RichSpan {
    std::string text;  // UTF-8; empty for a sprite
    bool bold = false;
    bool italic = false;
    bool strike = false;
    std::optional<Color> color;  // unset: the text's own colour
    int size = 0;                // 0: the text's own size
    int sprite = -1;             // sprite index in the text's sheet, or -1
    bool spriteTint = false;     // sprite tinted with the current colour (else white)

    bool sameStyle(const RichSpan& o) const {
        return bold == o.bold && italic == o.italic && strike == o.strike && color == o.color &&
               size == o.size;
    }
};

class RichText {
  public:
    // spriteCount < 0 accepts any sprite index; otherwise an index outside the sheet stays literal.
    static std::vector<RichSpan> parse(std::string_view text, bool rich, int spriteCount = -1);
};

}  // namespace engine::ui
