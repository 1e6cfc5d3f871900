// A car as the rest of the game sees it: links the car's parts, runs their set-up, pumps them in a fixed
// order once a frame and once a physics step (for the vehicle registry), and keeps the per-step
// snapshots of the body and the transform that the motion and the driver read.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "traffic/car/RigidBodyVariables.h"
#include "traffic/car/TransformVarables.h"

namespace engine {
class Body;
class MeshVisual;
}  // namespace engine
class Base_InputController;
class Zorvik_InputController;
class BriskoCar_BrakeLights;

namespace BriskoTools {

class BriskoCar_Audio;
class BriskoCar_Collision;
class BriskoCar_IndicatorUI;
class BriskoCar_LightIndicators;
class BriskoCar_Motion;
class BriskoCar_Suspension;
class BriskoCar_VisualFeedback;

class BriskoCar_Root : public engine::Component {
public:
    // A crash that ends a round being played holds the explosion back this long.
    static constexpr float kGameOverDeathDelay = 0.25f;

    engine::Handle<BriskoCar_Audio> audio;
    engine::Handle<BriskoCar_Motion> motion;
    engine::Handle<BriskoCar_Collision> collision;
    // One per wheel; entries may be empty.
    std::vector<engine::Handle<BriskoCar_Suspension>> suspension;
    engine::Handle<BriskoCar_IndicatorUI> indicatorUI;
    engine::Handle<Base_InputController> inputController;
    // The traffic driver at the wheel; nullptr for any other driver or none.
    Zorvik_InputController* Driver() const;
    engine::Handle<BriskoCar_LightIndicators> lightIndicators;
    engine::Handle<BriskoCar_BrakeLights> brakeLights;
    engine::Handle<BriskoCar_VisualFeedback> visualFeedback;
    engine::Handle<engine::Body> rigidbody;
    engine::Handle<engine::MeshVisual> renderer;

    RigidBodyVariables rbVariables;
    TransformVarables tVariables;
    bool IsPlayer = false;
    std::string Nickname = "*none*";

    // Set-up, once, right after the car is created and placed.
    void InitializeComponents();
    void UpdateFunctions(float deltaTime);
    void UpdateFixedFunctions(float fixedDelta);
    void OnGameOver();
    void UpdateDeviceRotationFunctions(int currentOrientation);
    // collisionPos may be null. Starts the timed death sequence.
    void OnCarDeath(const engine::Contact* collisionPos, bool causedGameOver);

    void Destroy();
    const std::string& GetNickname() const { return Nickname; }
    void ApplyTransformVariables() {}

    // Until the collision part marks the car dead; a car without one counts as alive.
    bool IsAlive() const;
    // Snapshot rules: everything is read from the body; only mass and the two drags go back.
    void ReadPhysicsSnapshot();
    void WritePhysicsSnapshot();

private:
    engine::Routine DelayCarDeathEffects(std::optional<engine::Contact> contact, float delay);
    void AssertPartsMissing() const;
    // The car was destroyed by a part during its own update: touch nothing more.
    bool Gone() const { return !alive() || !object().alive(); }
};

}  // namespace BriskoTools
