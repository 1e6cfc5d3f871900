// Text from outside the game (a player's name from the game service) shown in a rich-text label:
// every '<' is followed by an invisible zero-width space, so no part of it can ever read as a tag.
#pragma once
#include <string>
#include <string_view>

class RichTextEscape {
  public:
    static std::string Escape(std::string_view text);
};
