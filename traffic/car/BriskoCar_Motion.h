// Arcade car motion on the rigid body: the driver's steer and throttle become a smoothed speed pushed
// along a smoothed direction, a sideways grip force, a turning torque about world up and the body's
// drag. Past a sideways-speed threshold the car drifts: grip drops and the back wheels leave skid trails.
// The engine, rev and skid sounds ride on the car; a kind without a group stays silent.
#pragma once
#include "engine/scene/Routine.h"
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/AccelState.h"
#include "traffic/car/MotionSettings.h"

namespace engine {
class SceneObject;
class Body;
class SoundPlayer;
struct Contact;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}
class Base_InputController;

namespace BriskoTools {

class BriskoCar_Root;
class BriskoCar_Suspension;
class BriskoCar_Wheel;

class BriskoCar_Motion : public engine::Component {
public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    // Degrees per radian, as the wheel spin uses it.
    static constexpr float kRadToDeg = 57.29578f;
    static constexpr float kTorqueFullSpeed = 50.0f;
    static constexpr float kBehindTurnFactor = 11.0f;
    static constexpr float kBoostForce = 20000.0f;
    static constexpr float kVerticalityRay = 2.5f;
    static constexpr float kMinSmoothTime = 0.0001f;

    engine::Handle<engine::SceneObject> wheelCenterGroundTransform;
    engine::Handle<BriskoCar_Wheel> wheel_FL, wheel_FR, wheel_BL, wheel_BR;
    std::vector<engine::Handle<BriskoCar_Wheel>> wheels;
    std::vector<engine::Handle<BriskoCar_Suspension>> frontSuspension;
    // Their drift flag follows the car's drift.
    std::vector<engine::Handle<BriskoCar_Suspension>> backSuspension;
    uint32_t groundLayers = 0;

    SoundGroup engineNoise, revNoise, skidNoise;
    engine::Handle<engine::SoundPlayer> engineNoiseInstance, skidNoiseInstance;
    bool forceEngineNoiseOn = false;

    std::shared_ptr<const MotionSettings> motionSettings = MotionSettings::Defaults();

    float x_input = 0.0f;
    float y_input = 0.0f;
    AccelState accelState = AccelState::NaturalDecellerate;
    float finalSteerAngle = 0.0f;
    float currentSteerAngle = 0.0f;
    float turnVelocity = 0.0f;
    // State of the speed smoothing.
    float fetchedVel = 0.0f;
    float currentSpeed = 0.0f;
    float currGrip = 0.0f;
    bool isDrifting = false;
    float rotationGrip = 65.0f;
    engine::Vec3 velocityDirection{0.0f};
    float localDrag = 1.0f;

    bool steeringWheelIsGrounded = false;
    int amtWheelsNotOnGround = 0;
    float totalWheels = 0.0f;
    float totalWheelUnitDist = 0.0f;
    float wheelsGrounded = 0.0f;
    bool wheelsOnGround = true;

    engine::Handle<BriskoCar_Root> root;
    bool allow_rev_sound = true;
    bool previousFrameBoostState = false;
    // Display only.
    float debugLoseControlThreshold = 0.0f;
    float debugReturnControlThreshold = 0.0f;
    engine::Vec3 debugAntiSlip{0.0f};

    virtual void InitializeComponent(BriskoCar_Root& car);
    virtual void UpdateFunction(float deltaTime);
    virtual void UpdateFixedFunction(float fixedDelta);
    // Drift off.
    virtual void OnCarDeath(const engine::Contact* collision);
    void onDestroyed() override;

    // From the traffic driver. Silent until sound groups are set.
    void TriggerRev(float overrideVolumeMultiplier);
    // The skid sound, and skid marks from the back wheels for the length of one skid clip.
    void ForceDriftMarks();
    void TriggerSkid();

    void UpdateIO_Controller(Base_InputController* controller);
    bool Reversing() const;
    bool AllWheelsOnGround() const { return wheelsOnGround; }
    bool IsDrifting() const { return isDrifting; }
    void UpdateCenterOfMass(float dt, bool grounded);
    void UpdateAirbornePhysics();

    // The standard critically damped smooth-damp toward target, no speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    // Smoothed speed of the state, kept in currentSpeed.
    float CalcCurrentSpeed(float dt, AccelState state);
    void SetDrifting(bool on);

    void UpdateSteering(float dt);
    void UpdateAccelState(float input);
    void UpdateSFX();
    void SetUsefulVariables();
    void UpdateTorque(float dt);
    void UpdateMotor(float dt);
    void UpdateDrag(float dt);
    void UpdateVerticality(float dt);
    void UpdateDrift();

private:
    const MotionSettings& settings() const;
    Base_InputController* controller() const;
    bool carAlive() const;
    // Level forward (right x world up) and target, flattened, point apart.
    bool TargetBehind(const engine::Vec3& target, float* dot = nullptr) const;
    // The wheels' forces of one step, and the torques they make about the centre of mass.
    struct WheelPushes {
        engine::Vec3 centreOfMass{0.0f};
        engine::Vec3 force{0.0f};
        engine::Vec3 torque{0.0f};
        bool any = false;
    };
    void AddForceToWheel(BriskoCar_Wheel& wheel, const engine::Vec3& force, float positionModifier,
                         const engine::Vec3& centre, engine::Body* body, WheelPushes& pushes);
    void SpinWheels(float dt);
    void StopSource(engine::Handle<engine::SoundPlayer>& source);
    // Plays the group and hangs its source on the car at local zero. loop false holds even a looping
    // group to one play.
    engine::Handle<engine::SoundPlayer> PlayAttached(const SoundGroup& group, float volumeScale, bool loop);
  private:
    engine::Routine ForceDriftMark(float seconds);
};

}  // namespace BriskoTools
