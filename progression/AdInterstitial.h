// The between-rounds advert placement, as the game-over sequence asks it. Adverts are not part of
// this class yet: it never wants to play one.
#pragma once
#include "engine/scene/Component.h"

class AdInterstitial : public engine::Component {
  public:
    // Interstitials shown this session; a new day starts the count again. Kept apart from any
    // placement object, so a reset asked before the placement exists is not lost.
    static inline int sessionCount = 0;
    static void ResetSessionCount() { sessionCount = 0; }

    bool ShouldPlayAd() const { return false; }
    void ShowAd() {}
};
