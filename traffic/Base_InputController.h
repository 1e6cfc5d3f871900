// A car's driver: whatever drives it (player, AI) becomes a turning and an acceleration input in [-1, 1]
// each frame, plus the answers the car's motion asks for. This base answers "do nothing".
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class Zorvik_InputController;

class Base_InputController : public engine::Component {
public:
    engine::Handle<BriskoTools::BriskoCar_Root> car_Root;
    engine::Handle<Zorvik_InputController> _zorvikController;
    // What the motion reads: turning, then acceleration.
    float x_input = 0.0f;
    float y_input = 0.0f;

    virtual void InitializeComponent(BriskoTools::BriskoCar_Root& car);
    virtual void UpdateFunction(float deltaTime);
    virtual float GetAccellerationInput() { return 0.0f; }
    virtual float GetTurningInput() { return 0.0f; }
    virtual engine::Vec3 GetTargetDirection() { return engine::Vec3(0.0f); }
    virtual void CleanupControllerOnSwitch() {}
    virtual bool PlayerBoostInput() { return false; }
    virtual engine::Vec3 PlayerBoostDirection() { return engine::Vec3(0.0f, 0.0f, 1.0f); }
    virtual bool OverridesGrip() { return false; }
    virtual float UpdateGrip(float currentGrip, bool drifting, float minGrip, float maxGrip);
    virtual void DoSomething(bool singleInput);
    virtual void OnCarDeath(const engine::Vec3& contactPoint);

    // This driver as the traffic driver, or nullptr for any other kind.
    Zorvik_InputController* As_Zorvik();
};
