// A pick-up lying in the scene that a touch collects. Collecting is not part of this class yet.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class CollectableObject : public engine::Component {
  public:
    virtual void Collect(const engine::Vec3& point) { (void)point; }
};
