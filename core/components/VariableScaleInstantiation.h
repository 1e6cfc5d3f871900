// Gives each copy a random uniform size between two bounds when created, so repeated props differ.
#pragma once
#include "engine/scene/Component.h"

class VariableScaleInstantiation : public engine::Component {
  public:
    float min = 0.8f;
    float max = 1.0f;

    void onCreated() override;
};
