// Sits on a pick-up's physical collider and tells its pick-up when a car runs into it.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class CollectableObject;

class ObjectCollisionChecker : public engine::Component {
  public:
    engine::Handle<CollectableObject> parent;

    void onContactBegin(const engine::Contact& contact) override;
};
