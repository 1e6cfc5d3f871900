// Animates a car's visible body: a scale pulse when it is tapped or hit, a side-to-side sway while it
// waits or dances, and music-note particles during a time-out. Carries the car's kind.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/Pulse.h"
#include "traffic/car/Tilt.h"
#include "traffic/VehicleTypeFlag.h"

namespace engine {
class Particles;
class SceneObject;
}  // namespace engine

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_VisualFeedback : public engine::Component {
public:
    VehicleTypeFlag vehicleTypeFlag = VehicleTypeFlag::VTF_None;
    // The visible body: the pulse scales it, the sway rolls it.
    engine::Handle<engine::SceneObject> carVisualLocator;
    Pulse myPulse;
    Tilt myTilt;
    engine::Handle<engine::Particles> myMusicalNoteParticles;
    engine::Handle<BriskoCar_Root> myCar;

    // Set-up from the hub: remembers the car, notes off.
    virtual void InitializeComponent(BriskoCar_Root& car);
    virtual void UpdateFunction(float deltaTime);

    void TriggerPulse(float scale, float time) { myPulse.TriggerPulse(scale, time); }
    // scale in degrees, time in seconds per sway.
    void TriggerTilt(float scale, float time, bool once) { myTilt.TriggerTilt(scale, time, once); }
    // Sway reset and the body upright.
    void StopTilting();
    bool IsTilting() const { return myTilt.IsTilting(); }
    void SetTiltDuration(float duration) { myTilt.SetDuration(duration); }
    void SetTiltAngle(float a) { myTilt.SetAngle(a); }
    void TriggerMusicalNotes();
    void StopMusicalNotes();

private:
    void UpdateWhileDead();
    void UpdatePulse(float dt, engine::Transform& body);
    void UpdateTilt(float dt, engine::Transform& body);
};

}  // namespace BriskoTools
