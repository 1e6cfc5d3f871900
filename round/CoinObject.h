// A coin pick-up: held inside its bounds until play starts, tappable while within its tap bounds.
// The bounds are not part of this class yet: a coin is never inside them.
#pragma once
#include "round/CollectableObject.h"

class CoinObject : public CollectableObject {
  public:
    bool containEnabled = true;

    bool IsWithinTapBound() const { return false; }
    bool IsWithinBounds() const { return false; }
};
