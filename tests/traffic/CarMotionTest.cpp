// The arcade motion: speed smoothing pinned for the default settings, drifting's hysteresis and grip,
// the turning torque, a driverless car coasting, and a dead car keeping only its drift step.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/traffic/CarFixture.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_Wheel.h"
#include "traffic/DirSpeed_InputController.h"

using namespace BriskoTools;
using engine::Vec3;

namespace {

// Steers and throttles as told, and wants to go where it is told.
struct Puppet : Base_InputController {
    // Tests change these between steps. UpdateFunction copies them into x_input and y_input, so a
    // new value has no effect until the car's next update.
    float steer = 0.0f, throttle = 0.0f;
    Vec3 target{0, 0, 1};
    void UpdateFunction(float) override {
        x_input = steer;
        y_input = throttle;
    }
    Vec3 GetTargetDirection() override { return target; }
};

class Motion : public test::CarFixture {
protected:
    // Makes a new Puppet the car's controller: the component is both stored in inputController and
    // initialised with the car. Tests call this before world->start() and keep the reference when
    // they want to steer later.
    Puppet& drive(BriskoCar_Root& car) {
        auto& p = car.object().add<Puppet>();
        car.inputController = p;
        p.InitializeComponent(car);
        return p;
    }
};

// By hand from the smooth-damp formula: step 0.02, smoothing times 0.07 x 0.02 (throttle) and
// 0.1 x 0.02 (coasting): omega = 2 / T, x = omega dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
TEST_F(Motion, SpeedSmoothingForTheDefaultsAtAFiftiethStep) {
    BriskoCar_Motion m;
    m.y_input = 1.0f;
    // First step from rest: T = 0.0014, omega = 1428.57, x = 28.571 and e = 0.00016942. The gap
    // left is (2300 + 2300 x 28.571) x e = 11.523, so the speed is 2288.477. The second step also
    // starts from the smoothing velocity the first one left, so the calls must stay in this order.
    const float throttle[] = {2288.477f, 2299.996f};
    for (float expected : throttle) EXPECT_NEAR(m.CalcCurrentSpeed(0.02f, AccelState::Accellerate), expected, 0.05f);
    m.CalcCurrentSpeed(0.02f, AccelState::Accellerate);
    m.CalcCurrentSpeed(0.02f, AccelState::Accellerate);
    EXPECT_NEAR(m.currentSpeed, 2300.0f, 1e-3f);
    // Coasting aims at zero with T = 0.002, so x = 20 and e = 1 / 2093: 2300 x 21 / 2093 = 23.077.
    // That needs the speed settled at 2300 with almost no smoothing velocity left, hence the two
    // unchecked steps above.
    EXPECT_NEAR(m.CalcCurrentSpeed(0.02f, AccelState::NaturalDecellerate), 23.077f, 0.01f);
    EXPECT_NEAR(m.CalcCurrentSpeed(0.02f, AccelState::NaturalDecellerate), 0.0215f, 2e-3f);
    EXPECT_NEAR(m.CalcCurrentSpeed(0.02f, AccelState::NaturalDecellerate), 0.0f, 1e-3f);

    // A fresh object for each case, because the speed and its smoothing velocity carry over from
    // call to call. The shares are the same as at full throttle, so the gap halves with the
    // target: 1150 - 5.762 = 1144.238.
    BriskoCar_Motion half;
    half.y_input = 0.5f;
    EXPECT_NEAR(half.CalcCurrentSpeed(0.02f, AccelState::Accellerate), 1144.238f, 0.05f) << "target 2300 x input";
    BriskoCar_Motion brake;
    brake.y_input = -1.0f;
    // An input of -1 makes the target +1250. With T = 0.0001, x = 400 and e is about 1 / 15117201,
    // which leaves a gap of 1250 x 401 / 15117201 = 0.033 after one step.
    EXPECT_NEAR(brake.CalcCurrentSpeed(0.02f, AccelState::BrakeDecellerate), 1249.967f, 0.05f)
        << "the braking target is -(1250 x input), at the 0.0001 s floor";
    brake.fetchedVel = 5.0f;
    EXPECT_EQ(brake.CalcCurrentSpeed(0.02f, AccelState::BoostAccellerate), 0.0f);
}

TEST_F(Motion, SmoothDampSnapsToTheTargetInsteadOfOvershooting) {
    // With a smoothing time of 1 and a step of 0.02 the formula alone would land near 192, far
    // past the target 10. The result is cut to the target and the velocity is cleared as well;
    // left as it was, it would push the next call past the target again. The second half is the
    // mirror case, falling from 10 to 0.
    float vel = 10000.0f;
    EXPECT_EQ(BriskoCar_Motion::SmoothDamp(0.0f, 10.0f, vel, 1.0f, 0.02f), 10.0f);
    EXPECT_EQ(vel, 0.0f);
    vel = -10000.0f;
    EXPECT_EQ(BriskoCar_Motion::SmoothDamp(10.0f, 0.0f, vel, 1.0f, 0.02f), 0.0f);
    EXPECT_EQ(vel, 0.0f);
}

struct DriftCase {
    float sideways;
    bool drifting;
};

TEST_F(Motion, DriftStartsAt8Point147AndEndsOnlyAt2Point777) {
    BriskoCar_Root& car = spawn();
    world->start();
    BriskoCar_Motion& m = motion(car);
    // The rows are one history, not separate cases: the same 5.0 drifts in the third row and not
    // in the sixth, because the outcome depends on the state before it. The negative values show
    // that only the size of the sideways speed counts: -2.8 still holds the drift and -8.2 starts
    // a new one.
    const DriftCase steps[] = {{8.1f, false}, {8.2f, true},  {5.0f, true}, {-2.8f, true},
                               {2.7f, false}, {5.0f, false}, {-8.2f, true}};
    for (const DriftCase& c : steps) {
        car.rbVariables.localVelocity.x = c.sideways;
        m.UpdateDrift();
        EXPECT_EQ(m.isDrifting, c.drifting) << "sideways " << c.sideways;
        for (auto& s : m.backSuspension) EXPECT_EQ(s->isDrifting, c.drifting);
        for (auto& s : m.frontSuspension) EXPECT_FALSE(s->isDrifting);
    }
    EXPECT_NEAR(m.debugLoseControlThreshold, 8.147f, 1e-3f);
    EXPECT_NEAR(m.debugReturnControlThreshold, 2.777f, 1e-3f);
}

TEST_F(Motion, GripFallsWithSidewaysSpeedAndHoldsThroughADrift) {
    BriskoCar_Root& car = spawn();
    world->start();
    BriskoCar_Motion& m = motion(car);
    // These values follow 60 - 40 x (sideways / 7.56)^2: at 4.0 that is 60 - 40 x 0.28 = 48.8, and
    // -7.0 gives the same as 7.0 would. All stay below the 8.147 at which a drift starts, so the
    // grip is worked out anew on each call.
    const std::pair<float, float> table[] = {{0.0f, 60.0f}, {4.0f, 48.8f}, {7.56f, 20.0f}, {-7.0f, 25.7f}};
    for (auto [sideways, grip] : table) {
        car.rbVariables.localVelocity.x = sideways;
        m.UpdateDrift();
        EXPECT_NEAR(m.currGrip, grip, 0.02f) << "sideways " << sideways;
    }
    car.rbVariables.localVelocity.x = 8.5f;
    m.UpdateDrift();
    const float atStart = m.currGrip;
    // Slower, but still above 2.777, so the drift goes on. Worked out afresh, the grip here would
    // be about 53.7, which the equality below would catch.
    car.rbVariables.localVelocity.x = 3.0f;
    m.UpdateDrift();
    EXPECT_TRUE(m.isDrifting);
    EXPECT_EQ(m.currGrip, atStart) << "a drift keeps the grip it began with";
}

TEST_F(Motion, TurningTorqueScalesWithSpeedUpToFifty) {
    BriskoCar_Root& car = spawn();
    drive(car);
    world->start();
    BriskoCar_Motion& m = motion(car);
    m.currentSteerAngle = 10.0f;
    m.SetUsefulVariables();
    const std::pair<float, float> table[] = {{0.0f, 0.0f}, {25.0f, 40.5f}, {50.0f, 81.0f}, {80.0f, 81.0f}};
    for (auto [speed, torque] : table) {
        car.rbVariables.Velocity = Vec3(0, 0, speed);
        car.rbVariables.localVelocity = Vec3(0, 0, speed);
        m.UpdateTorque(1.0f / 64.0f);
        EXPECT_NEAR(m.turnVelocity, torque, 1e-3f) << "speed " << speed;
    }
    // Only the local velocity changes here. Velocity still points forward at 80 from the last row,
    // so the sign has to come from the local z.
    car.rbVariables.localVelocity = Vec3(0, 0, -50.0f);
    m.UpdateTorque(1.0f / 64.0f);
    EXPECT_NEAR(m.turnVelocity, -81.0f * 0.75f, 1e-3f) << "reversing turns the other way, a quarter softer";
}

TEST_F(Motion, ATargetBehindTurnsTheVelocityElevenTimesFaster) {
    BriskoCar_Root& ahead = spawn();
    BriskoCar_Root& behind = spawn(VehicleTypeFlag::VTF_RedCar, Vec3(6, 0, 0));
    drive(ahead).target = Vec3(1, 0, 0.2f);
    drive(behind).target = Vec3(0, 0, -1);
    world->start();
    for (BriskoCar_Root* car : {&ahead, &behind}) {
        BriskoCar_Motion& m = motion(*car);
        m.velocityDirection = Vec3(1, 0, 0);
        // A small grip keeps the change per step small, with share about 0.0102, and both cars
        // start from the same sideways velocityDirection. The target only picks the rate: both z
        // values grow towards the car's own forward, although the second target points to -z.
        m.currGrip = 0.6f;
        m.UpdateMotor(1.0f / 64.0f);
    }
    const float share = 65.0f / 64.0f * 0.6f / 60.0f;
    EXPECT_NEAR(motion(ahead).velocityDirection.z, share, 1e-5f);
    EXPECT_NEAR(motion(behind).velocityDirection.z, 11.0f * share, 1e-5f);
}

// Air resistance and wheel friction (0.25 + 0.75 of the velocity, over the mass) and the body drag
// easing from 1.25 toward 2.5: 10 -> (10 - 10 / 45 / 64) / (1 + 1.15625 x 1.25 / 64).
TEST_F(Motion, ACarWithoutADriverCoastsStraight) {
    BriskoCar_Root& car = spawnDriverless();
    world->start();
    body(car).setVelocity(Vec3(0, 0, 10));
    steps(1);
    EXPECT_NEAR(body(car).velocity().z, 9.7758f, 1e-3f);
    steps(1);
    EXPECT_NEAR(body(car).velocity().z, 9.5325f, 1e-3f);
    steps(60);
    const BriskoCar_Motion& m = motion(car);
    EXPECT_EQ(m.x_input, 0.0f);
    EXPECT_EQ(m.y_input, 0.0f);
    EXPECT_EQ(m.accelState, AccelState::NaturalDecellerate);
    EXPECT_EQ(m.currentSpeed, 0.0f);
    EXPECT_EQ(m.turnVelocity, 0.0f) << "no torque without a driver";
    EXPECT_LT(body(car).velocity().z, 2.0f);
    EXPECT_GT(body(car).velocity().z, 0.0f);
    EXPECT_NEAR(body(car).velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body(car).angularVelocity().y, 0.0f, 1e-4f);
}

TEST_F(Motion, FullThrottleSettlesNearDriveOverDragAndSteeringTurnsTheCar) {
    BriskoCar_Root& car = spawn();
    Puppet& p = drive(car);
    p.throttle = 1.0f;
    world->start();
    steps(320);
    // 2300 N over the mass 45 against a body drag of 2.5 and a resistance of 1 per unit of speed.
    EXPECT_NEAR(body(car).velocity().z, 2300.0f / (2.5f * 45.0f + 1.0f), 0.3f);
    p.steer = 1.0f;
    p.target = Vec3(1, 0, 0);
    steps(30);
    EXPECT_GT(body(car).angularVelocity().y, 1.0f) << "clockwise from above";
    EXPECT_GT(car.transform().forward().x, 0.3f);
}

TEST_F(Motion, ADeadCarGetsNoForcesButStillDrifts) {
    BriskoCar_Root& car = spawn();
    Puppet& p = drive(car);
    p.throttle = 1.0f;
    p.steer = 1.0f;
    world->start();
    steps(30);
    kill(car);
    BriskoCar_Motion& m = motion(car);
    const float drag = m.localDrag;
    // A marker value: a motor step would smooth it away from 123, so finding it unchanged shows
    // the step was skipped. The puppet still holds throttle and steer at 1, so it is the car that
    // clears the inputs.
    m.currentSpeed = 123.0f;
    car.UpdateFunctions(1.0f / 64.0f);
    EXPECT_EQ(m.x_input, 0.0f);
    EXPECT_EQ(m.accelState, AccelState::NaturalDecellerate);
    car.rbVariables.localVelocity.x = 9.0f;
    m.UpdateFixedFunction(1.0f / 64.0f);
    EXPECT_EQ(m.currentSpeed, 123.0f) << "no motor step";
    EXPECT_EQ(m.localDrag, drag) << "no drag step";
    car.ReadPhysicsSnapshot();
    car.rbVariables.localVelocity.x = 9.0f;
    m.UpdateDrift();
    EXPECT_TRUE(m.isDrifting);
    m.OnCarDeath(nullptr);
    EXPECT_FALSE(m.isDrifting) << "death drifts off";
}

TEST_F(Motion, SteeringFollowsTheInputAndYawsOnlyTheSteeringWheels) {
    BriskoCar_Root& car = spawn();
    Puppet& p = drive(car);
    p.steer = 0.5f;
    world->start();
    BriskoCar_Motion& m = motion(car);
    car.UpdateFunctions(1.0f / 64.0f);
    EXPECT_FLOAT_EQ(m.finalSteerAngle, 22.5f);
    // One update covers 15 x 1/64 of the way from 0 to 22.5, about 5.27 degrees.
    EXPECT_NEAR(m.currentSteerAngle, 22.5f * 15.0f / 64.0f, 1e-4f);
    const float yawFront =
        engine::math::eulerAngles(m.wheel_FL->suspension->object().parent()->transform().localRotation()).y;
    const float yawBack =
        engine::math::eulerAngles(m.wheel_BL->suspension->object().parent()->transform().localRotation()).y;
    EXPECT_NEAR(yawFront, m.currentSteerAngle, 1e-3f);
    EXPECT_NEAR(yawBack, 0.0f, 1e-3f);
}

TEST_F(Motion, WheelsRollByTheDistanceOverTheRadius) {
    BriskoCar_Root& car = spawn();
    world->start();
    BriskoCar_Motion& m = motion(car);
    car.rbVariables.localVelocity = Vec3(0, 0, 3.0f);
    m.UpdateSteering(0.1f);
    // 0.3 units on a wheel of radius 0.3: one radian.
    for (auto& w : m.wheels) {
        const engine::Quat q = w->transform().localRotation();
        EXPECT_NEAR(engine::math::angleDeg(q, engine::Quat(1, 0, 0, 0)), 57.29578f, 1e-2f);
    }
}

// The force point is worked out from its parent's pose instead of its own: it has to be the very
// same point, to the bit, or seeded rounds stop repeating.
TEST_F(Motion, ForcePointIsTheAxlesOwnWorldPositionExactly) {
    struct Pose {
        Vec3 at;
        float yawDeg;
        float steerDeg;
    };
    const Pose poses[] = {{Vec3(0.0f), 0.0f, 0.0f},
                          {Vec3(13.7f, 0.0f, -42.25f), 37.0f, 0.0f},
                          {Vec3(-5.1f, 0.0f, 7.3f), 201.5f, -31.0f},
                          {Vec3(1e3f, 0.0f, -3e2f), -89.9f, 12.5f}};
    for (const Pose& pose : poses) {
        BriskoCar_Root& car = spawn(VehicleTypeFlag::VTF_Monster, pose.at,
                                    engine::math::axisAngle(pose.yawDeg, engine::math::kUp));
        motion(car).currentSteerAngle = pose.steerDeg;
        motion(car).UpdateSteering(0.0f);
        for (auto& w : motion(car).wheels) {
            const BriskoCar_Suspension& sus = *w->suspension;
            EXPECT_EQ(sus.ForceApplicationPoint(), sus._force_app_point->transform().position())
                << "yaw " << pose.yawDeg << ", steer " << pose.steerDeg;
        }
    }
}

TEST_F(Motion, WheelCentreGroundMarkSitsUnderTheWheelsMean) {
    BriskoCar_Root& car = spawn(VehicleTypeFlag::VTF_Monster, Vec3(2, 0, 3));
    const auto& entry = *CarCatalog::Find(VehicleTypeFlag::VTF_Monster);
    const Vec3 mark = motion(car).wheelCenterGroundTransform->transform().position();
    EXPECT_NEAR(mark.x, 2.0f, 1e-4f);
    EXPECT_NEAR(mark.z, 3.0f + 0.5f * (entry.frontAxle + entry.backAxle), 1e-4f);
    EXPECT_NEAR(mark.y, VehicleManager::kGroundMarkerHeight, 1e-4f);
}

TEST_F(Motion, SettingsAssetLoadsAndABadFieldKeepsItsDefault) {
    auto s = MotionSettings::Load();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "MotionSettings");
    EXPECT_FLOAT_EQ(s->maxSpeed, 2300.0f);
    EXPECT_FLOAT_EQ(s->angularDrag, 6.2f);
    // 1e39 does not fit in a float, and -1e30 is finite but negative, so each of these fields
    // falls back on its own default. The valid drag is still taken: one bad field does not spoil
    // the rest.
    const auto bad = MotionSettings::fromJson(
        nlohmann::json{{"maxGrip", "lots"}, {"drag", 2.0}, {"maxSpeed", 1e39}, {"friction", -1e30}}, "Bad");
    EXPECT_FLOAT_EQ(bad.maxGrip, 60.0f);
    EXPECT_FLOAT_EQ(bad.maxSpeed, 2300.0f);
    EXPECT_FLOAT_EQ(bad.friction, 0.75f);
    EXPECT_FLOAT_EQ(bad.drag, 2.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "ignored the 'maxGrip' field (not a finite number from 0 to 10000)"));
    EXPECT_EQ(MotionSettings::Load("Traffic/Nowhere"), MotionSettings::Defaults());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Traffic/Nowhere"));
}

}  // namespace
