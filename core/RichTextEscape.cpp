/*
 * Copies the text byte by byte; in UTF-8 the byte of '<' never occurs inside a longer character.
 */
#include "core/RichTextEscape.h"

std::string RichTextEscape::Escape(std::string_view text) {
    static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += kZeroWidthSpace;
    }
    return out;
}
