// The pick-up a car may carry and let go of when the player first sends it on. Emitting is not part
// of this class yet: the first tap lets nothing go.
#pragma once
#include "engine/scene/Component.h"

class Zorvik_ObjectEmitter : public engine::Component {
  public:
    void OnTap() {}
};
