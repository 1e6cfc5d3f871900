// A development driver that follows one lane at a steady throttle, easing off in bends: it lets cars be
// watched and measured under physics before the traffic driver's own rules exist. Never on a template.
#pragma once
#include "engine/scene/Handle.h"
#include "traffic/DirSpeed_InputController.h"

class TrackLINE;

class DevLane_InputController : public DirSpeed_InputController {
public:
    // Spline time ahead of the closest lane point that the car aims at.
    static constexpr float kLookAhead = 0.04f;
    // Bends sharper than this (degrees) take the bend share of the throttle.
    static constexpr float kBendAngle = 10.0f;
    static constexpr float kBendShare = 0.45f;
    // Past this spline time the lane is done.
    static constexpr float kLaneEnd = 0.97f;

    engine::Handle<TrackLINE> lane;
    float throttle = 0.5f;
    float progress = 0.0f;

    void UpdateFunction(float deltaTime) override;
    engine::Vec3 GetWorldDirection() override { return wanted_; }
    float GetSpeed() override { return speed_; }
    bool LaneDone() const { return progress > kLaneEnd; }

private:
    engine::Vec3 wanted_{0.0f, 0.0f, 1.0f};
    float speed_ = 0.0f;
};
