// A floating ghost: it bobs high and slow-spins, reversing its spin and wailing every second landing
// during an emergency in play.
#pragma once
#include "traffic/emergencies/HopperBase.h"

class GhostBob : public HopperBase {
  public:
    GhostBob();

    float spinDir = 1.0f;
    int hopCount = 0;
    int targetHops = 1;

    void onFirstFrame() override;

  protected:
    void OnLanding() override;
    void ActiveMotion(float h, float dt) override;
};
