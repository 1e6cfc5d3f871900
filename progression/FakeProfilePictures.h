// The stand-in profile pictures of other players: a set of drawn, friendly faces (skin, hair and
// backdrop varied), shown in the cars' bubbles and on the rival banner instead of real photos.
#pragma once
#include <vector>

#include "engine/ui/Sprite.h"

class FakeProfilePictures {
  public:
    static constexpr int kCount = 8;
    static constexpr int kSize = 128;

    // Drawn on the first call; the same sprites afterwards.
    static const std::vector<engine::ui::Sprite>& All();
    // Face i (0 to kCount - 1) alone, drawn on its first call.
    static engine::ui::Sprite Get(int i);
};
