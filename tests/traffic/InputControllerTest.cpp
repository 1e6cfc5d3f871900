// The driving-controller interface: the do-nothing base, direction-and-speed steering, and the traffic
// driver's patience, release and stop as far as the hub and the registry use them.
#include <gtest/gtest.h>

#include "tests/support/DriverTestAccess.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/DirSpeed_InputController.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/crossroad/Zorvik_Road.h"

using namespace BriskoTools;
using engine::Vec3;

namespace {

// Stands in for a real driver: the test sets the wanted direction and speed, and the base class's
// UpdateFunction turns them into x_input and y_input. The default zero direction asks for no
// steering.
struct Wants : DirSpeed_InputController {
    Vec3 direction{0.0f};
    float speed = 1.0f;
    Vec3 GetWorldDirection() override { return direction; }
    float GetSpeed() override { return speed; }
};

class Drivers : public test::CarFixture {
protected:
    // Takes the place of the controller the spawned car came with. The component is added to the
    // car's own object, and the car is pointed at it before it is initialized.
    Wants& wants(BriskoCar_Root& car) {
        auto& w = car.object().add<Wants>();
        car.inputController = w;
        w.InitializeComponent(car);
        return w;
    }
};

struct SteerCase {
    float degrees;  // target direction clockwise from the car's heading, seen from above
    float turning;
};

TEST_F(Drivers, TurningInputIsTheSteeringAngleOverTheThreshold) {
    BriskoCar_Root& car = spawn();
    Wants& w = wants(car);
    // The threshold is 45 degrees and the result is held between -1 and 1: 22.5 / 45 gives 0.5,
    // -11.25 / 45 gives -0.25, and 135 / 45 would be 3 but is cut to 1.
    const SteerCase cases[] = {{90.0f, 1.0f}, {22.5f, 0.5f}, {-90.0f, -1.0f}, {-11.25f, -0.25f}, {135.0f, 1.0f}};
    for (const SteerCase& c : cases) {
        // Turns the car's forward axis, +z, about the vertical; 90 degrees gives +x, which is full
        // positive steering.
        w.direction = engine::math::axisAngle(c.degrees, Vec3(0, 1, 0)) * Vec3(0, 0, 1);
        // A time step of zero will do, because the inputs follow from the present direction and
        // speed and not from elapsed time.
        w.UpdateFunction(0.0f);
        EXPECT_NEAR(w.x_input, c.turning, 1e-4f) << c.degrees << " degrees";
        EXPECT_FLOAT_EQ(w.y_input, 1.0f);
    }
    w.direction = Vec3(0.0f);
    w.UpdateFunction(0.0f);
    EXPECT_EQ(w.x_input, 0.0f) << "no direction, no steering";
}

TEST_F(Drivers, HeadingLooksAheadAlongTheCarsSpin) {
    BriskoCar_Root& car = spawn();
    Wants& w = wants(car);
    w.direction = Vec3(0, 0, 1);
    // The wanted direction is straight ahead, so all the steering comes from the spin. The heading
    // is taken 2 * 5 = 10 degrees further on, which leaves -10 degrees to the target and a
    // steering of -10 / 45, about -0.22, against the spin.
    car.rbVariables.AngularVelocity = Vec3(0, 5.0f, 0);
    w.UpdateFunction(0.0f);
    EXPECT_NEAR(w.x_input, -10.0f / 45.0f, 1e-4f) << "spin 5 taken as degrees, twice";
}

TEST_F(Drivers, ReversingWhileStillRollingForwardDoesNotSteer) {
    BriskoCar_Root& car = spawn();
    Wants& w = wants(car);
    w.speed = -0.5f;
    w.direction = Vec3(1, 0, 0);
    car.rbVariables.localVelocity = Vec3(0, 0, 2.0f);
    w.UpdateFunction(0.0f);
    EXPECT_EQ(w.x_input, 0.0f);
    EXPECT_FLOAT_EQ(w.y_input, -0.5f);
    // Only the rolling speed changes between the two updates, so it alone held the steering at
    // zero. The throttle asks for reverse in the first update already.
    car.rbVariables.localVelocity = Vec3(0.0f);
    w.UpdateFunction(0.0f);
    EXPECT_NEAR(w.x_input, 1.0f, 1e-4f) << "reversing toward +x from a car facing +z: the sign flips back";
}

TEST_F(Drivers, BaseDriverLeavesBothInputsAtZeroAndIsNoTrafficDriver) {
    BriskoCar_Root& car = spawn();
    // Added beside the car's traffic driver without replacing it, so car.inputController further
    // down still leads to the traffic driver.
    auto& base = car.object().add<Base_InputController>();
    base.InitializeComponent(car);
    // Starts away from zero, so the zeros below show that UpdateFunction writes both inputs and
    // does not merely leave them alone.
    base.x_input = base.y_input = 0.7f;
    base.UpdateFunction(0.1f);
    EXPECT_EQ(base.x_input, 0.0f);
    EXPECT_EQ(base.y_input, 0.0f);
    EXPECT_EQ(base.As_Zorvik(), nullptr);
    EXPECT_EQ(base.As_Zorvik(), nullptr);
    EXPECT_EQ(base.PlayerBoostDirection(), Vec3(0, 0, 1));
    // The base hands back the grip it was given, whatever the other arguments are.
    EXPECT_FLOAT_EQ(base.UpdateGrip(33.0f, true, 20.0f, 60.0f), 33.0f);
    auto* traffic = car.inputController->As_Zorvik();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->_zorvikController.get(), traffic);
}

TEST_F(Drivers, MaximumPatienceByOptionAndKind) {
    using PS = PatienceSetting;
    // Each row holds an option, a taxi's maximum and the maximum of another kind, for which a bus
    // is tried. Under PS_5050 the taxi gets 4 and the bus 10.
    const std::tuple<PS, float, float> table[] = {
        {PS::PS_ALL, 10, 10}, {PS::PS_TAXI, 10, 9000}, {PS::PS_NONE, 9000, 9000}, {PS::PS_5050, 4, 10}};
    for (auto [setting, taxi, other] : table) {
        EXPECT_EQ(Zorvik_InputController::MaxPatience(setting, VehicleTypeFlag::VTF_Taxi), taxi);
        EXPECT_EQ(Zorvik_InputController::MaxPatience(setting, VehicleTypeFlag::VTF_Bus), other);
    }
    BriskoCar_Root& taxi = spawn(VehicleTypeFlag::VTF_Taxi);
    auto* driver = taxi.inputController->As_Zorvik();
    EXPECT_FLOAT_EQ(driver->GetMaxPatience(), 4.0f) << "the default option";
    EXPECT_FLOAT_EQ(driver->GetPatience(), 4.0f);
    // A value below zero reads back as zero, so an overshoot never shows as negative patience.
    driver->SetCurrentPatience(-3.0f);
    EXPECT_EQ(driver->GetPatience(), 0.0f);
}

// The approach steering sums its curve's points from kept weights instead of the curve itself: each
// point must come out the same to the bit, or seeded rounds stop repeating.
TEST(DriverCurve, KeptWeightsGiveTheCurvesOwnPointsExactly) {
    struct Curve {
        Vec3 start, startTangent, end, endTangent;
    };
    // Small round numbers, fractions on both sides of zero, and coordinates in the thousands,
    // where a different order of rounding would show most easily.
    const Curve curves[] = {{Vec3(0.0f), Vec3(0, 0, 5), Vec3(1, 0, 9), Vec3(0.5f, 0, 6)},
                            {Vec3(-13.37f, 0.2f, 41.9f), Vec3(-12.1f, 0.2f, 46.6f), Vec3(-7.3f, 0, 52.25f),
                             Vec3(-10.4f, 0.1f, 47.05f)},
                            {Vec3(1e3f, 0, -2e3f), Vec3(1003.3f, 0, -2004.1f), Vec3(999.9f, 0, -1996.7f),
                             Vec3(1001.2f, 0, -1999.4f)}};
    // Besides the two accuracies in use, an odd one and the smallest even one test the halving: 7
    // gives three weights, compared with points 3, 4 and 5, and 2 gives one weight, compared with
    // point 1.
    for (int accuracy : {Zorvik_InputController::kCurveAccuracy, Zorvik_InputController::kFineCurveAccuracy, 7, 2}) {
        const auto& weights = Zorvik_InputController::SecondHalfWeights(accuracy);
        ASSERT_EQ(static_cast<int>(weights.size()), accuracy / 2) << "accuracy " << accuracy;
        for (const Curve& c : curves) {
            const auto points =
                Zorvik_InputController::CubicBezierArray(c.start, c.startTangent, c.end, c.endTangent, accuracy);
            for (size_t k = 0; k < weights.size(); ++k) {
                const auto& w = weights[k];
                const Vec3& p = points[static_cast<size_t>(accuracy / 2) + k];
                // The order of the terms matters: float addition rounds after each step, so
                // summing start, start tangent, end tangent and end in another order can change
                // the last bit. That is also why the check is EXPECT_EQ with no tolerance.
                EXPECT_EQ(c.start.x * w.start + c.startTangent.x * w.startTangent + c.endTangent.x * w.endTangent +
                              c.end.x * w.end,
                          p.x)
                    << "accuracy " << accuracy << ", point " << k;
                EXPECT_EQ(c.start.z * w.start + c.startTangent.z * w.startTangent + c.endTangent.z * w.endTangent +
                              c.end.z * w.end,
                          p.z)
                    << "accuracy " << accuracy << ", point " << k;
            }
        }
    }
}

TEST_F(Drivers, StopFollowsTheTapRulesAndTheFreezeOverridesThem) {
    BriskoCar_Root& car = spawn();
    world->start();
    auto* d = car.inputController->As_Zorvik();
    // Even the freeze is refused here. The conditions are then lifted one at a time, so each
    // refusal has a single cause.
    EXPECT_FALSE(d->TryForceStop(true)) << "a car that cannot move is not stopped";
    DriverTestAccess::can_move(*d) = true;
    EXPECT_FALSE(d->TryForceStop(false)) << "still approaching";
    DriverTestAccess::approachingCrossroad(*d) = false;
    EXPECT_TRUE(d->TryForceStop(false));
    EXPECT_FALSE(d->IsReleased());
    EXPECT_FLOAT_EQ(d->GetCurrentPatience(), Zorvik_InputController::kStopPatience);
    EXPECT_TRUE(car.brakeLights->AreOn());
    // The first argument marks the start as the player's, which WasTriggeredByPlayer then reports.
    d->ForceEngineStart(true, false);
    EXPECT_TRUE(d->IsReleased());
    EXPECT_TRUE(d->WasTriggeredByPlayer());
    EXPECT_FALSE(d->AwaitsFirstTap());
    EXPECT_FALSE(car.brakeLights->AreOn());
    d->unstoppable = true;
    EXPECT_FALSE(d->TryForceStop(false));
    EXPECT_TRUE(d->TryForceStop(true)) << "the time-out freeze stops even an unstoppable car";
    // The freeze fills patience up to the maximum, where an ordinary stop sets it to
    // kStopPatience.
    EXPECT_FLOAT_EQ(d->GetCurrentPatience(), d->GetMaxPatience());
    // Set again so that the refusal below comes from the exiting state and not from a car that
    // cannot move.
    DriverTestAccess::can_move(*d) = true;
    DriverTestAccess::_crossingState(*d) = Zorvik_InputController::CrossingState::CS_EXITING;
    EXPECT_FALSE(d->TryForceStop(true));
}

TEST_F(Drivers, ResumeStartsOnlyEmergencyCars) {
    BriskoCar_Root& car = spawn();
    world->start();
    auto* d = car.inputController->As_Zorvik();
    d->ResumeMovement();
    EXPECT_FALSE(d->IsReleased());
    // The flag also ends the approach at once, wherever the car is, and only then does
    // ResumeMovement release it.
    d->FlagAsEmergency();
    EXPECT_FALSE(d->IsApproachingCrossroad());
    d->ResumeMovement();
    EXPECT_TRUE(d->IsReleased());
    EXPECT_FALSE(d->WasTriggeredByPlayer());
}

TEST_F(Drivers, AReleasedCarLeavesItsRoadListASecondLater) {
    auto& roadObj = world->create("road");
    auto& road = roadObj.add<Zorvik_Road>();
    BriskoCar_Root& car = spawn();
    world->start();
    auto* d = car.inputController->As_Zorvik();
    d->AssignRoad(road);
    // The test enters the car in the list itself, so there is one entry whose removal can be
    // watched.
    road.cars_on_road.emplace_back(car);
    d->ForceEngineStart(false, false);
    // The two checks close in on the moment of removal: at 64 frames a second, 63 frames are just
    // under a second and 65 just over.
    frames(63);
    EXPECT_EQ(road.cars_on_road.size(), 1u);
    frames(2);
    EXPECT_TRUE(road.cars_on_road.empty());
}

TEST_F(Drivers, ATrafficCarStandsStillUntilItsOwnLogicExists) {
    BriskoCar_Root& car = spawn();
    world->start();
    // Nothing taps or releases the car, so its throttle must stay at zero throughout.
    steps(30);
    EXPECT_EQ(motion(car).y_input, 0.0f);
    EXPECT_NEAR(glm::length(body(car).velocity()), 0.0f, 1e-5f);
}

}  // namespace
