// Keeps exactly one of the meshes on its object and below, drawn at random, and hides the others.
#pragma once
#include "engine/scene/Component.h"

class EnableRandomChild : public engine::Component {
  public:
    void onCreated() override;
};
