// The between-rounds advert placement, as the game-over sequence asks it. Adverts are not part of
// this class yet: it never wants to play one.
#pragma once
#include "engine/scene/Component.h"

class AdInterstitial : public engine::Component {
  public:
    bool ShouldPlayAd() const { return false; }
    void ShowAd() {}
};
