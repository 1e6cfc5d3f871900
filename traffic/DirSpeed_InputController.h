// A driver that wants a world direction and a speed: it turns them into the two inputs, steering by the
// angle between the car's look-ahead heading and the wanted direction.
#pragma once
#include "traffic/Base_InputController.h"

class DirSpeed_InputController : public Base_InputController {
public:
    // The steering angle, in degrees, that gives full turning input.
    float maxTurningThreshold = 45.0f;
    engine::Vec3 TargetDirection{0.0f};
    float TargetSpeed = 0.0f;
    float newTurningInput = 0.0f;
    float newSpeedInput = 0.0f;

    void UpdateFunction(float deltaTime) override;
    float GetAccellerationInput() override { return newSpeedInput; }
    float GetTurningInput() override { return newTurningInput; }
    engine::Vec3 GetTargetDirection() override { return TargetDirection; }

    virtual engine::Vec3 GetWorldDirection() { return engine::Vec3(0.0f); }
    virtual float GetSpeed() { return 1.0f; }

    // Signed degrees from heading to target (clockwise from above positive) for the speed's sign.
    static float SteeringAngle(const engine::Vec3& heading, const engine::Vec3& target, bool reversing);

private:
    engine::Vec3 Heading(bool reversing) const;
    bool StillRollingForward() const;
};
