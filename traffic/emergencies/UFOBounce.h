// A hovering saucer: it floats above the road, its rim spinning and its body tipped forward while it
// flies; at rest the rim spins slowly and the body levels.
#pragma once
#include "traffic/emergencies/HopperBase.h"

namespace engine {
class SceneObject;
}

class UFOBounce : public HopperBase {
  public:
    UFOBounce();

    float hoverHeight = 0.5f;
    bool enableSwivel = true;
    engine::Handle<engine::SceneObject> objectToSpinLocally, objectToSwivel;

  protected:
    float Height(float t) const override { return hopHeight * (std::sin(t * hopSpeed) + 0.5f); }
    engine::Vec3 RestPosition(float h) const override {
        return engine::Vec3(0.0f, h + hoverHeight + initialHeight, 0.0f);
    }
    void OnLanding() override;
    void ActiveMotion(float h, float dt) override;
    void InactiveMotion(float dt) override;
};
