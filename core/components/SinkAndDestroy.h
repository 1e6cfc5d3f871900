// Lets a wreck or prop fall through the ground after a while and then removes it.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class SinkAndDestroy : public engine::Component {
  public:
    bool onStart = true;
    float lifetime = 7.0f;
    float destroyAfterDelay = 3.0f;
    engine::Handle<engine::Collider> _collider;

    void onFirstFrame() override;
    // Drops the collider so the object falls through the ground, and removes it a little later.
    void Sink();
};
