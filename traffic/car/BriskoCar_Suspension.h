// The suspension of one wheel: its radius, its drift flag and the skid trail it leaves while drifting.
// Every wheel counts as on the ground.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Trail;
}  // namespace engine

namespace BriskoTools {

class BriskoCar_Wheel;

class BriskoCar_Suspension : public engine::Component {
public:
    // The trail keeps 0.2 of the wheel's radius above the wheel's lowest point.
    static constexpr float kTrailLift = 0.2f;

    bool alwaysEmmitting = false;
    engine::Handle<BriskoCar_Wheel> _Wheel;
    engine::Handle<engine::SceneObject> _springtransform;
    // Where the grip force acts.
    engine::Handle<engine::SceneObject> _force_app_point;
    // Replaced at creation by a sphere collider's radius on the same object.
    float wheelRadius = 1.0f;
    float recentUnitDistance = 1.0f;
    int numWheels = 4;
    bool isDrifting = false;
    engine::Handle<engine::Trail> trailRenderer;

    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

    // From the hub every frame while the car is alive.
    virtual void _UpdateTrailRenderer();
    void UpdateFunction(float) { _UpdateTrailRenderer(); }

    bool Grounded() const { return true; }
    void SetDrifting(bool on) { isDrifting = on; }
    bool GetDrifting() const { return isDrifting; }
    float GetWheelRadius() const { return wheelRadius; }
    float GetWheelDiameter() const { return 2.0f * wheelRadius; }
    float GetRecentUnitDistance() const { return recentUnitDistance; }
    // The grip force's point; the suspension itself when no point was set.
    engine::Vec3 ForceApplicationPoint() const;
};

}  // namespace BriskoTools
