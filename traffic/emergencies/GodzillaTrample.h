// The giant monster's stride: it stomps along rocking from foot to foot, leaves a footprint at every
// landing and, during an emergency in play, shakes the camera and calls its stopper.
#pragma once
#include "traffic/emergencies/HopperBase.h"

namespace engine {
class SceneObject;
}
class AnimalHopStopper;
class CameraShake;

class GodzillaTrample : public HopperBase {
  public:
    GodzillaTrample();

    engine::Handle<AnimalHopStopper> hopBehaviour;
    bool alternateFeet = true;
    bool screenShake = true;
    bool twistBody = false;
    bool randomizeStartTimer = true;
    float maxPitch = 20.0f;
    // A template; its copies remove themselves.
    engine::Handle<engine::SceneObject> footprint;
    float twistAngleMax = 10.0f;
    float targetTwistAngle = 0.0f;
    engine::Handle<CameraShake> _shake;
    float footState = 1.0f;
    float footOffset = 1.0f;

    static constexpr float kFootprintHeight = -0.236f;

    void onCreated() override;

  protected:
    float StartDelay() const override;
    void OnLanding() override;
    void ActiveMotion(float h, float dt) override;
    void InactiveMotion(float dt) override;
};
