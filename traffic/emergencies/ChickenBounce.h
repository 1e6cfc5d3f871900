// A hopping animal: its body hops along and twists from side to side with every landing, clucking
// and calling its stopper during an emergency in play.
#pragma once
#include "traffic/emergencies/HopperBase.h"

class AnimalHopStopper;

class ChickenBounce : public HopperBase {
  public:
    ChickenBounce();

    engine::Handle<AnimalHopStopper> animalBehaviour;
    bool twistEnabled = true;
    bool scaleWithHop = false;
    float additionalScale = 0.3f;
    float twistAngleMax = 10.0f;
    float targetTwistAngle = 0.0f;

    void onCreated() override;

  protected:
    void OnLanding() override;
    void ActiveMotion(float h, float dt) override;
    void InactiveMotion(float dt) override;
};
