// The traffic conductor in the crossroad's centre, as the round calls him. His body, pointing,
// waving and ragdoll are not part of this class yet: he is not drawn, points nowhere and throws no
// ragdoll. While this component is enabled the player's taps reach the cars.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class RagdollController_Conductor;

class Conductor_Static : public engine::Component {
  public:
    void OnGameStart() {}
    void OnGameover() {}
    // A fresh tap throws the worn full costume's throwable at the point.
    void TriggerPoint(const engine::Vec3& hitPoint, const engine::Vec2& screenPoint, bool freshTap);
    // The thrown conductor's ragdoll, or nullptr when none is thrown.
    RagdollController_Conductor* TriggerRagdoll(const engine::Vec3& position, float force) {
        (void)position;
        (void)force;
        return nullptr;
    }
    // The conductor shown again; every thrown ragdoll gone.
    void ResetRagdoll() {}
    void Wave() {}
    void LookAtCamera() {}
    void ResetEyes() {}
    // False holds back the idle animations (the start-up intro dances instead).
    bool _allowIdleAnim = true;
};
