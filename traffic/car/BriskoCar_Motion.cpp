/*
 * Drives a car from its controller's two inputs. The frame step turns them into a steering angle,
 * an acceleration state, wheel spin and sound; the fixed step turns those into forces on the body.
 * The fixed step surveys the wheels first, because torque and drag read the results, and settles
 * drift last, so the grip it finds serves the next step's motor. Speeds, drag and centre of mass
 * are exchanged through the root's rbVariables. A dead car has its inputs zeroed and gets no
 * forces from the fixed step.
 */
#include "traffic/car/BriskoCar_Motion.h"

#include <algorithm>
#include <cmath>

#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "traffic/Base_InputController.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_Wheel.h"

using engine::Vec3;
namespace math = engine::math;

namespace BriskoTools {

namespace {

const Vec3 kWorldUp(0.0f, 1.0f, 0.0f);
const Vec3 kWorldForward(0.0f, 0.0f, 1.0f);

Vec3 flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

const MotionSettings& BriskoCar_Motion::settings() const {
    // A car without settings of its own runs on the shared defaults, so callers use the result
    // without a null check.
    return motionSettings ? *motionSettings : *MotionSettings::Defaults();
}

Base_InputController* BriskoCar_Motion::controller() const {
    const BriskoCar_Root* car = root.get();
    return car ? car->inputController.get() : nullptr;
}

bool BriskoCar_Motion::carAlive() const {
    const BriskoCar_Root* car = root.get();
    // A missing root counts as alive, so code that needs the car still has to test the root
    // itself.
    return !car || car->IsAlive();
}

void BriskoCar_Motion::InitializeComponent(BriskoCar_Root& car) {
    root = car;
    allow_rev_sound = false;
    accelState = AccelState::NaturalDecellerate;
    engine::SceneObject* marker = wheelCenterGroundTransform.get();
    if (!marker) return;
    Vec3 sum(0.0f);
    int n = 0;
    for (auto& w : wheels) {
        const BriskoCar_Wheel* wheel = w.get();
        const BriskoCar_Suspension* s = wheel ? wheel->suspension.get() : nullptr;
        if (!s) continue;
        // The lowest point of the wheel: a centre at height 0.5 with a radius of 0.4 gives 0.1.
        // The marker goes to the average of these points; wheels without suspension are left out
        // of both the sum and the count, and with none counted the marker stays where it is.
        sum += wheel->transform().position() - kWorldUp * s->wheelRadius;
        ++n;
    }
    if (n > 0) marker->transform().setPosition(sum / static_cast<float>(n));
}

void BriskoCar_Motion::UpdateFunction(float deltaTime) {
    if (!carAlive()) {
        // Steering is skipped as well, so the wheels of a dead car freeze at their last angle and
        // stop spinning. UpdateSFX below still runs, since it is what silences the engine loop.
        x_input = 0.0f;
        y_input = 0.0f;
        accelState = AccelState::NaturalDecellerate;
    } else {
        Base_InputController* c = controller();
        x_input = c ? c->x_input : 0.0f;
        y_input = c ? c->y_input : 0.0f;
        UpdateSteering(deltaTime);
        UpdateAccelState(y_input);
    }
    UpdateSFX();
}

void BriskoCar_Motion::UpdateSteering(float dt) {
    const MotionSettings& s = settings();
    finalSteerAngle = x_input * (wheelsOnGround ? s.maxSteerAngle : s.maxAirborneSteerAngle);
    const float turnSpeed = wheelsOnGround ? s.steerTurnSpeed : 0.5f * s.steerTurnSpeed;
    // Closes a share of the remaining angle each frame: a turn speed of 5 over 0.02 s closes a
    // tenth of it. The clamp keeps a long frame from swinging past the target.
    currentSteerAngle = math::lerp(currentSteerAngle, finalSteerAngle, math::clamp01(turnSpeed * dt));
    // Placed after the easing so that boost straightens the wheels at once; when boost ends, the
    // angle grows again from zero.
    if (Base_InputController* c = controller(); c && c->PlayerBoostInput()) currentSteerAngle = 0.0f;
    SpinWheels(dt);
    // A yaw alone: the pitch and roll turns of a full Euler rotation are the identity here.
    const engine::Quat steer = math::axisAngle(currentSteerAngle, kWorldUp);
    for (auto& w : wheels) {
        BriskoCar_Wheel* wheel = w.get();
        BriskoCar_Suspension* sus = wheel ? wheel->suspension.get() : nullptr;
        if (!wheel || !wheel->is_steering || !sus) continue;
        // The yaw goes on the suspension's parent because SpinWheels rolls the suspension's own
        // rotation. Keeping them on separate objects stops one turn from overwriting the other.
        if (engine::SceneObject* pivot = sus->object().parent()) pivot->transform().setLocalRotation(steer);
    }
}

// Every driving wheel turns by the angle of the first one, so they stay in step.
void BriskoCar_Motion::SpinWheels(float dt) {
    const BriskoCar_Root* car = root.get();
    const float distance = (car ? car->rbVariables.localVelocity.z : 0.0f) * dt;
    bool haveTurn = false;
    engine::Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    for (auto& w : wheels) {
        BriskoCar_Wheel* wheel = w.get();
        BriskoCar_Suspension* sus = wheel ? wheel->suspension.get() : nullptr;
        // A wheel rolls if it touches the ground or is driven by the motor; an undriven wheel in
        // the air keeps its rotation.
        if (!sus || !(sus->Grounded() || wheel->is_motor)) continue;
        if (!haveTurn) {
            // Distance over radius is the angle in radians: 10 units a second for 0.02 s on a
            // radius of 0.4 gives 0.5 rad, about 28.6 degrees. The radius is that of the first
            // wheel that qualifies, and it must not be zero.
            turn = math::axisAngle(distance / sus->wheelRadius * kRadToDeg, Vec3(1.0f, 0.0f, 0.0f));
            haveTurn = true;
        }
        engine::Transform& t = sus->transform();
        t.setLocalRotation(t.localRotation() * turn);
    }
}

void BriskoCar_Motion::UpdateAccelState(float input) {
    // Remembered so that the rev sounds on the change into acceleration and not on each frame the
    // input is held.
    const AccelState previous = accelState;
    accelState = input > 0.0f   ? AccelState::Accellerate
                 : input < 0.0f ? AccelState::BrakeDecellerate
                                : AccelState::NaturalDecellerate;
    if (allow_rev_sound && previous != AccelState::Accellerate && input > 0.0f && revNoise)
        PlayAttached(revNoise, 1.0f, false);
}

void BriskoCar_Motion::UpdateSFX() {
    if (!engineNoise) return;
    const BriskoCar_Root* car = root.get();
    if (!engineNoiseInstance) {
        const float vz = car ? car->rbVariables.Velocity.z : 0.0f;
        if (forceEngineNoiseOn || engine::math::checkedCast<int>(vz, 0) != 0) {
            forceEngineNoiseOn = false;
            engineNoiseInstance = PlayAttached(engineNoise, 0.4f, true);
        }
        return;
    }
    if (!carAlive()) {
        StopSource(engineNoiseInstance);
        return;
    }
    const Vec3 local = car ? car->rbVariables.localVelocity : Vec3(0.0f);
    // Pitch follows the direction of travel, not the speed: moving straight ahead or straight back
    // gives 1.2, and a pure sideways slide gives 0.2.
    engineNoiseInstance->setPitch(std::fabs(math::normalized(local).z) + 0.2f);
}

void BriskoCar_Motion::UpdateFixedFunction(float fixedDelta) {
    SetUsefulVariables();
    Base_InputController* c = controller();
    if (carAlive()) {
        // No steering torque while boosting or without a controller, yet the motor, drag and
        // levelling below still run.
        if (c && !c->PlayerBoostInput()) UpdateTorque(fixedDelta);
        UpdateMotor(fixedDelta);
        UpdateDrag(fixedDelta);
        UpdateVerticality(fixedDelta);
    }
    UpdateDrift();
    previousFrameBoostState = c ? c->PlayerBoostInput() : false;
}

void BriskoCar_Motion::SetUsefulVariables() {
    steeringWheelIsGrounded = false;
    amtWheelsNotOnGround = 0;
    wheelsGrounded = 0.0f;
    totalWheelUnitDist = 0.0f;
    // Counts the whole list, including wheels in the air or without suspension. UpdateDrag divides
    // by it, so such wheels pull its averages down.
    totalWheels = static_cast<float>(wheels.size());
    wheelsOnGround = true;
    for (auto& w : wheels) {
        const BriskoCar_Wheel* wheel = w.get();
        const BriskoCar_Suspension* sus = wheel ? wheel->suspension.get() : nullptr;
        if (!sus) continue;
        if (!sus->Grounded()) {
            ++amtWheelsNotOnGround;
            continue;
        }
        wheelsGrounded += 1.0f;
        totalWheelUnitDist += sus->recentUnitDistance;
        if (wheel->is_steering) steeringWheelIsGrounded = true;
    }
}

bool BriskoCar_Motion::TargetBehind(const Vec3& target, float* dot) const {
    // Right crossed with up is forward without any height: (1,0,0) and (0,1,0) give (0,0,1), so a
    // pitched car is judged by its heading. For a level car and a flat unit target the dot is 1
    // straight ahead and -1 straight behind; 0, exactly to the side, does not count as behind.
    const Vec3 levelForward = glm::cross(transform().right(), kWorldUp);
    const float d = glm::dot(flat(levelForward), flat(target));
    if (dot) *dot = d;
    return d < 0.0f;
}

void BriskoCar_Motion::UpdateTorque(float) {
    BriskoCar_Root* car = root.get();
    if (!steeringWheelIsGrounded || !car) return;
    const MotionSettings& s = settings();
    const RigidBodyVariables& rb = car->rbVariables;
    // Grows with speed up to 1, so a standing car cannot turn on the spot.
    const float speedFactor = std::min(glm::length(rb.Velocity) / kTorqueFullSpeed, 1.0f);
    // Falls to zero as the car tips onto its side and stays there when it is upside down.
    const float upFactor = std::max(0.0f, glm::dot(transform().up(), kWorldUp));
    Base_InputController* c = controller();
    const Vec3 target = (!carAlive() || !c) ? transform().forward() : c->GetTargetDirection();
    float behind = 0.0f;
    // The dot is negative when the target is behind, so the subtraction strengthens the turn: -0.5
    // with a sharp turn speed of 2 gives a factor of 2.
    const float sharpFactor = TargetBehind(target, &behind) ? 1.0f - behind * s.steerSharpTurnSpeed : 1.0f;
    const float sharpness = s.steerSharpness * (rb.localVelocity.z < 0.0f ? 0.75f : 1.0f);
    // The sign of the forward speed flips the turn in reverse, as happens with real steered
    // wheels.
    turnVelocity =
        s.maxTurnVelocity * speedFactor * upFactor * math::sign(rb.localVelocity.z) * currentSteerAngle * sharpness;
    // Acceleration mode leaves mass out, so a heavy car and a light one turn alike.
    if (engine::Body* body = car->rigidbody.get())
        body->addTorque(kWorldUp * turnVelocity * sharpFactor, engine::ForceMode::Acceleration);
}

void BriskoCar_Motion::UpdateMotor(float dt) {
    BriskoCar_Root* car = root.get();
    if (!car) return;
    const MotionSettings& s = settings();
    Base_InputController* c = controller();
    const bool boost = c && c->PlayerBoostInput();
    // Call this once a step: each call moves currentSpeed and its damping velocity onward.
    const float speed = CalcCurrentSpeed(dt, accelState);

    const Vec3 target = c ? c->GetTargetDirection() : kWorldForward;
    float turnFactor = 1.0f;
    if (TargetBehind(target) && accelState != AccelState::BrakeDecellerate) {
        // This runs on each step the target stays behind, so a loop starts only when no skid
        // player is held. The next change of drift state in SetDrifting stops it.
        if (!skidNoiseInstance && skidNoise) skidNoiseInstance = PlayAttached(skidNoise, 0.5f, true);
        turnFactor = kBehindTurnFactor;
    }
    const Vec3 centre = transform().position();
    // The push direction trails the car's nose, and less grip makes it trail more: at half of
    // maxGrip it closes half as much of the gap per step, so the car keeps sliding the way it was
    // going.
    velocityDirection = math::lerp(velocityDirection, math::normalized(transform().forward()),
                                   math::clamp01(turnFactor * dt * rotationGrip * currGrip / s.maxGrip));

    engine::Body* body = car->rigidbody.get();
    WheelPushes pushes;
    if (body) pushes.centreOfMass = body->worldCentreOfMass();
    // Each motor wheel pushes with half the speed value, so two of them add up to the full value.
    // The modifier 0 puts the push at the car's own position instead of at the wheel.
    for (auto& w : wheels)
        if (BriskoCar_Wheel* wheel = w.get(); wheel && wheel->is_motor)
            AddForceToWheel(*wheel, velocityDirection * speed * 0.5f, 0.0f, centre, body, pushes);

    RigidBodyVariables& rb = car->rbVariables;
    const Vec3 horizontal = flat(rb.Velocity);
    const float horizontalSpeed = glm::length(horizontal);
    if (horizontalSpeed > s.maxSpeed) {
        // Scales the level part and leaves the height alone, so a fall is not slowed. With a limit
        // of 25, (30, -5, 40) has a level speed of 50 and becomes (15, -5, 20). The air resistance
        // below uses the limited value, while localVelocity keeps its earlier one.
        const Vec3 limited = horizontal * (s.maxSpeed / horizontalSpeed);
        rb.Velocity = Vec3(limited.x, rb.Velocity.y, limited.z);
    }

    if (!wheels.empty()) {
        const float n = static_cast<float>(wheels.size());
        const Vec3 sideways = transform().toWorldDir(Vec3(rb.localVelocity.x, 0.0f, 0.0f));
        // Each wheel takes an equal share against the side slip: a slip of 4 on four wheels at a
        // grip of 1 gives each a push of 1 the other way.
        const Vec3 antiSlip = currGrip * (-sideways / n);
        debugAntiSlip = antiSlip;
        // The friction share is taken from the local velocity as it stands, in the car's own axes.
        const Vec3 gripForce = antiSlip - (rb.localVelocity / n * s.friction);
        for (auto& w : wheels)
            if (BriskoCar_Wheel* wheel = w.get()) AddForceToWheel(*wheel, gripForce, 1.0f, centre, body, pushes);
    }

    if (!body) return;
    // Summed in the order the body would sum them one by one, so the step sees the same totals.
    if (pushes.any) {
        body->addForce(pushes.force);
        body->addTorque(pushes.torque);
    }
    body->addForce(-s.airResistance * rb.Velocity);
    // Boost adds force only to a car already rolling forward faster than 0.5, not to one standing
    // or reversing.
    if (rb.localVelocity.z > 0.5f && wheelsOnGround && boost && speed * 0.5f <= s.maxSpeed) {
        const Vec3 dir = c ? c->PlayerBoostDirection() : Vec3(0.0f);
        if (finite(dir)) body->addForce(dir * kBoostForce);
    }
}

void BriskoCar_Motion::AddForceToWheel(BriskoCar_Wheel& wheel, const Vec3& force, float positionModifier,
                                       const Vec3& centre, engine::Body* body, WheelPushes& pushes) {
    BriskoCar_Suspension* sus = wheel.suspension.get();
    if (!sus || !body) return;
    // 0 keeps the push at the centre, 1 puts it at the suspension's own point, where it can also
    // tilt and turn the car.
    const Vec3 at = math::lerp(centre, sus->ForceApplicationPoint(), math::clamp01(positionModifier));
    if (!finite(force) || !finite(at)) {
        // The body refuses it and says so.
        body->addForceAt(force, at, engine::ForceMode::Force);
        return;
    }
    pushes.force += force;
    // A force at a point acts like the same force at the centre of mass plus this torque, which is
    // why the pushes can be summed and sent as one pair.
    pushes.torque += glm::cross(at - pushes.centreOfMass, force);
    pushes.any = true;
}

float BriskoCar_Motion::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a zero or negative smooth time out of the damping formula.
    return math::smoothDamp(current, target, velocity, std::max(kMinSmoothTime, smoothTime), dt);
}

float BriskoCar_Motion::CalcCurrentSpeed(float dt, AccelState state) {
    const MotionSettings& s = settings();
    // The states share fetchedVel, so a change of state carries on from the current rate of change
    // instead of starting from rest.
    switch (state) {
        case AccelState::NaturalDecellerate:
            currentSpeed = SmoothDamp(currentSpeed, 0.0f, fetchedVel, s.naturalDecelleration * dt, dt);
            break;
        case AccelState::Accellerate:
            // The input scales the target: half input with a maxSpeed of 40 aims for 20.
            currentSpeed = SmoothDamp(currentSpeed, s.maxSpeed * y_input, fetchedVel, s.accelleration * dt, dt);
            break;
        case AccelState::BrakeDecellerate:
            currentSpeed =
                SmoothDamp(currentSpeed, -(s.maxReverseSpeed * y_input), fetchedVel, -(s.brakeDecelleration * dt), dt);
            break;
        case AccelState::BoostAccellerate:
            currentSpeed = 0.0f;
            break;
    }
    return currentSpeed;
}

void BriskoCar_Motion::UpdateDrag(float dt) {
    BriskoCar_Root* car = root.get();
    // The wheel count is a divisor below, so a car without wheels leaves here.
    if (!car || totalWheels <= 0.0f) return;
    const MotionSettings& s = settings();
    // Runs from 0 to 10 and is cubed, then divided by 1000 below, which makes it the cube of the
    // grounded fraction. Two wheels of four give 125 / 1000 = 0.125, so angular drag fades quickly
    // as wheels lift.
    const float share = wheelsGrounded / totalWheels * 10.0f;
    const float groundShare = share * share * share;
    const float target = 2.0f * math::clamp01(totalWheelUnitDist / totalWheels);
    localDrag = math::lerp(localDrag, target, math::clamp01(10.0f * dt));
    car->rbVariables.Drag = localDrag * s.drag;
    car->rbVariables.AngularDrag = groundShare / 1000.0f * localDrag * s.angularDrag;
}

void BriskoCar_Motion::UpdateVerticality(float dt) {
    BriskoCar_Root* car = root.get();
    if (!car || !car->IsPlayer) return;
    const BriskoCar_Wheel* fl = wheel_FL.get();
    const BriskoCar_Wheel* fr = wheel_FR.get();
    if (!fl || !fr) return;
    const Vec3 from = 0.5f * (fl->transform().position() + fr->transform().position());
    engine::Transform& t = transform();
    const auto hit = engine::Physics::raycast(from, -kWorldUp, kVerticalityRay, groundLayers);
    // With no ground within the ray the car levels itself to the world instead of to a slope.
    const Vec3 wantedUp = hit ? hit->normal : kWorldUp;
    const float share = hit ? 5.0f * dt : 3.0f * dt;
    // Turns the car's up towards the wanted up by the shortest way, which disturbs its heading
    // little. At a 0.02 s step it closes 10% of the tilt over ground and 6% in the air. The
    // rotation is set directly, not through a torque.
    t.setRotation(math::slerp(t.rotation(), math::fromTo(t.up(), wantedUp) * t.rotation(), share));
}

void BriskoCar_Motion::UpdateDrift() {
    const BriskoCar_Root* car = root.get();
    if (!car) return;
    const MotionSettings& s = settings();
    const float sideways = car->rbVariables.localVelocity.x;
    // Grip drops with the square of the side speed: a maxGrip of 10 and a multiplier of 0.1 give
    // 7.5 at a side speed of 5. The clamp requires driftGrip to be no greater than maxGrip.
    float grip = std::clamp(s.maxGrip - sideways * sideways * s.curveMultiplier, s.driftGrip, s.maxGrip);
    Base_InputController* c = controller();
    if (c && c->OverridesGrip()) grip = c->UpdateGrip(grip, isDrifting, s.driftGrip, s.maxGrip);
    // The side speed at which the unclamped grip would reach zero, 10 for the numbers above; the
    // multiplier must be above zero. The two thresholds are fractions of it. Keep the recover one
    // below the lose one, or a car between them would flip in and out of drift.
    const float limit = std::sqrt(s.maxGrip / s.curveMultiplier);
    const float lose = limit * s.driftCurveThreshold;
    const float recover = limit * s.undriftCurveThreshold;
    debugLoseControlThreshold = lose;
    debugReturnControlThreshold = recover;
    // Tested before the block below, so a car that recovers takes its new grip in the same step.
    if (isDrifting && std::fabs(sideways) <= recover) SetDrifting(false);
    if (!isDrifting) {
        if (std::fabs(sideways) >= lose) SetDrifting(true);
        // Also runs on the step a drift begins; from then on currGrip is held until the car
        // recovers.
        currGrip = grip;
    }
    // Boost comes last, so it puts the car in a drift whatever the side speed decided.
    if (c && c->PlayerBoostInput()) SetDrifting(true);
}

void BriskoCar_Motion::SetDrifting(bool on) {
    // Compares with the old isDrifting, which is why that field is written at the end. The sound
    // changes just when the state does, while the suspensions are told on each call.
    if (skidNoise && on != isDrifting) {
        StopSource(skidNoiseInstance);
        if (on) skidNoiseInstance = PlayAttached(skidNoise, 1.0f, true);
    }
    for (auto& s : backSuspension)
        if (BriskoCar_Suspension* sus = s.get()) sus->SetDrifting(on);
    isDrifting = on;
}

void BriskoCar_Motion::OnCarDeath(const engine::Contact*) {
    SetDrifting(false);
}

void BriskoCar_Motion::onDestroyed() {
    StopSource(engineNoiseInstance);
}

void BriskoCar_Motion::TriggerRev(float overrideVolumeMultiplier) {
    if (!revNoise) return;
    engine::Handle<engine::SoundPlayer> rev = PlayAttached(revNoise, 1.0f, false);
    // A multiplier of zero or less means no override, and the volume stays as PlayAttached set it.
    if (engine::SoundPlayer* p = rev.get(); p && overrideVolumeMultiplier > 0.0f)
        p->setVolume(p->volume() * overrideVolumeMultiplier);
}

void BriskoCar_Motion::TriggerSkid() {
    if (!skidNoise) return;
    if (engine::SoundPlayer* p = skidNoiseInstance.get()) {
        // A held player is restarted if it has fallen silent and left alone if it is sounding, so
        // skids do not pile up.
        if (!p->isPlaying()) p->play();
        return;
    }
    skidNoiseInstance = PlayAttached(skidNoise, 1.0f, false);
}

void BriskoCar_Motion::ForceDriftMarks() {
    TriggerSkid();
    if (!skidNoise) return;
    const auto clip = skidNoise->clip();
    // The marks last as long as the skid clip, or 0 seconds if the group gives no clip.
    startRoutine(ForceDriftMark(clip ? static_cast<float>(clip->length()) : 0.0f));
}

engine::Routine BriskoCar_Motion::ForceDriftMark(float seconds) {
    // Tells the suspensions alone. isDrifting and currGrip stay as they are, so UpdateDrift does
    // not take the forced marks for a real slide.
    auto setDrift = [this](bool on) {
        for (auto& s : backSuspension)
            if (auto* sus = s.get()) sus->SetDrifting(on);
    };
    setDrift(true);
    co_await engine::wait::seconds(seconds);
    setDrift(false);
}

void BriskoCar_Motion::UpdateIO_Controller(Base_InputController* c) {
    // The root holds the controller, so later controller() calls see the new one; null leaves the
    // car with zero inputs.
    if (BriskoCar_Root* car = root.get()) car->inputController = c;
}

bool BriskoCar_Motion::Reversing() const {
    const BriskoCar_Root* car = root.get();
    return car && car->rbVariables.localVelocity.z < 0.0f;
}

void BriskoCar_Motion::UpdateCenterOfMass(float dt, bool grounded) {
    BriskoCar_Root* car = root.get();
    if (!car) return;
    const MotionSettings& s = settings();
    RigidBodyVariables& rb = car->rbVariables;
    Vec3 target(0.0f, s.constYCenterOfMass, 0.0f);
    if (grounded) {
        const float fwd = rb.localVelocity.z;
        // The speed is rounded first, so creeping at 0.4 shifts nothing sideways. Moving forward,
        // the centre goes to the side opposite the steering input; in reverse it goes to the same
        // side.
        target.x = math::roundToInt(fwd) != 0 ? -math::sign(fwd) * s.maxXCenterOfMass * x_input : 0.0f;
        // Accelerating moves the centre towards the back and braking towards the front. Off the
        // ground both shifts are dropped and the centre eases back to the middle.
        target.z = -s.maxZCenterOfMass * y_input;
    }
    rb.CenterOfMass = math::lerp(rb.CenterOfMass, target, math::clamp01(2.0f * dt));
}

void BriskoCar_Motion::UpdateAirbornePhysics() {
    BriskoCar_Root* car = root.get();
    engine::Body* body = car ? car->rigidbody.get() : nullptr;
    if (!body || amtWheelsNotOnGround < 2) return;
    const MotionSettings& s = settings();
    Base_InputController* c = controller();
    float factor = (c && c->PlayerBoostInput()) ? 10.0f : 20.0f;
    // Exactly two lifted wheels get a weak 0.5, boosting or not; three or more get 20, or 10 while
    // boosting. The count comes from the last SetUsefulVariables.
    if (amtWheelsNotOnGround == 2) factor = 0.5f;
    const Vec3 w = car->rbVariables.AngularVelocity;
    // How far the present spin would carry the car, so the correction answers a tumble before the
    // tilt is large. A spin of 1 rad/s with a force of 0.5 and a speed of 2 gives 57.3 * 0.25,
    // about 14.3 degrees.
    const float degrees = glm::length(w) * kRadToDeg * s.airborneStabilityForce / s.airborneStabilitySpeed;
    const Vec3 predictedUp = math::axisAngle(degrees, w) * transform().up();
    // The cross product is zero when the predicted up is already upright and grows with the tilt
    // up to a right angle.
    const Vec3 torque =
        factor * s.airborneStabilitySpeed * s.airborneStabilitySpeed * glm::cross(predictedUp, kWorldUp);
    if (finite(torque)) body->addTorque(torque);
}

void BriskoCar_Motion::StopSource(engine::Handle<engine::SoundPlayer>& source) {
    if (engine::SoundPlayer* p = source.get()) {
        p->stop();
        engine::destroy(p->object());
    }
    // Callers test the handle to decide whether a sound is held, so it must be emptied for a new
    // one to start.
    source.reset();
}

engine::Handle<engine::SoundPlayer> BriskoCar_Motion::PlayAttached(const SoundGroup& group, float volumeScale, bool loop) {
    if (!group) return {};
    engine::Handle<engine::SoundPlayer> source = group->Play();
    engine::SoundPlayer* p = source.get();
    if (!p) return source;
    p->setVolume(p->volume() * volumeScale);
    if (!loop && p->loop()) {
        // A looping group played once still has to clear its object away.
        p->setLoop(false);
        const float length = p->clip() ? static_cast<float>(p->clip()->length()) : 0.0f;
        // The minimum life also covers a player without a clip, whose length counts as 0.
        engine::destroyAfter(p->object(), std::max(QvLib::QvAudio::kMinTempLife, length));
    }
    // Made a child at the car's origin, so the sound travels with the car.
    p->object().setParent(&object(), false);
    p->transform().setLocalPosition(Vec3(0.0f));
    return source;
}

}  // namespace BriskoTools
