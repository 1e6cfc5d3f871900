// The coin rain over the crossroad. The rain is not part of this class yet: the round's start and
// end hooks do nothing.
#pragma once
#include "engine/scene/Component.h"

class TriggerCollectableRain : public engine::Component {
  public:
    void OnGameStart() {}
    void OnGameEnd() {}
};
