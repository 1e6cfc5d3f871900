// The pictures of the car indicator bubble: the moods (three angry faces, three happy ones), the
// thumbs-up, the note and the poop, and the bubble's pointer, drawn once with the interface's painter
// so they sit with its built-in icons.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

class IndicatorPictures {
  public:
    static constexpr const char* kAngry = "Indicator_Angry";
    static constexpr const char* kLessAngry = "Indicator_LessAngry";
    static constexpr const char* kLessLessAngry = "Indicator_LessLessAngry";
    static constexpr const char* kHappy1 = "Indicator_Happy1";
    static constexpr const char* kHappy2 = "Indicator_Happy2";
    static constexpr const char* kHappy3 = "Indicator_Happy3";
    static constexpr const char* kThumbsUp = "Indicator_ThumbsUp";
    static constexpr const char* kNote = "Indicator_Note";
    static constexpr const char* kPoop = "Indicator_Poop";
    // The bubble's own parts: its round frame and the pointer under it, white so they take a tint.
    static constexpr const char* kFrame = "Circle";
    static constexpr const char* kArrow = "Indicator_Arrow";

    // Draws any picture not drawn yet and returns it; an unknown name gives an empty sprite.
    static engine::ui::Sprite Get(const std::string& name);
    // The nine mood pictures, in the order above.
    static const std::vector<std::string>& Names();
};
