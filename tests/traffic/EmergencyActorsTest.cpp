// The emergency actors on their real templates: the hoppers' heights and landings, the saucer's
// abduction down to the car's removal, the stoppers during a time-out, and the erratic driver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/support/RoundFixture.h"
#include "traffic/emergencies/AnimalHopStopper.h"
#include "traffic/emergencies/ChickenBounce.h"
#include "traffic/emergencies/GhostBob.h"
#include "traffic/emergencies/UFOBehaviour.h"
#include "traffic/emergencies/Zorvik_ErraticDriver.h"

using BriskoTools::CardinalDirection;
using BriskoTools::VehicleTypeFlag;

namespace {

// Puts actor cars on a quiet round and checks what their components do to them. Some tests step
// whole frames and watch the result; others call a component directly through onFrame,
// onTriggerBegin or TrySwerve, so that one decision can be seen alone. Hoppers come from SpawnCar
// with a vehicle type, while the saucer and the drifter are spawned from named templates by
// FromTemplate. Driver state is forced through DriverTestAccess after the frames that set the car
// up and just before the step under test.
class EmergencyActorsTest : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
    }
    // Borrows the pose of an ordinary car: SpawnCar places one at t on the chosen lane, its
    // position and rotation are copied, and it is taken out of play before the template car is
    // spawned in the same spot. The new driver is then given its road and the straight track of
    // that lane by hand, so left must match the side the pose came from.
    Car* FromTemplate(const char* name, CardinalDirection d, bool left, float t) {
        Car* car = SpawnCar(d, left, t);
        Zorvik_Road& r = road(d);
        const engine::Vec3 at = car->transform().position();
        const engine::Quat rot = car->transform().rotation();
        mode().RemoveCarFromPlay(car, true);
        Car* made = registry().SpawnVehicleAtPosition(at, rot, engine::Scene::findTemplate(name)->get<Car>());
        Zorvik_InputController* dr = driver(*made);
        dr->my_road = r;
        dr->SetupTrackLine(left, (left ? r.lhs_straight : r.rhs_straight).get(), false);
        return made;
    }
    // The hop components and the height they move belong to this child, not to the car's root, so
    // the heights are read as its local position. The car must have a child by that name.
    static engine::SceneObject& Body(Car& car) { return *car.object().find("Body"); }
};

TEST_F(EmergencyActorsTest, AHopperRisesOnTheSineOfItsTimerAndLandsAtEverySignChange) {
    Car* chicken = SpawnCar(CardinalDirection::CD_South, true, 0.1f, VehicleTypeFlag::VTF_Chicken);
    auto* hop = Body(*chicken).get<ChickenBounce>();
    ASSERT_NE(hop, nullptr);
    int landings = 0;
    // A landing shows as a new twist angle, so the angle is compared from one frame to the next
    // instead of watching the height touch its lowest point, which may fall between two frames.
    float twist = hop->targetTwistAngle;
    for (int i = 0; i < 3 * 64; ++i) {
        frames(1);
        if (hop->targetTwistAngle != twist) ++landings;
        twist = hop->targetTwistAngle;
        // Until the hop is enabled the body need not follow the sine, so those frames are left out
        // of the height check.
        if (!hop->enabled) continue;
        const float h = hop->hopHeight * std::sin(hop->timer * hop->hopSpeed);
        // The absolute value turns the negative half of the sine into another hop, so the body
        // never dips under its initial height and each half wave is one full hop.
        EXPECT_NEAR(Body(*chicken).transform().localPosition().y, std::fabs(h) + hop->initialHeight, 1e-5f);
    }
    ASSERT_TRUE(hop->enabled) << "it starts hopping within 0.6 s";
    // The sine changes sign once for every pi of phase, so whole multiples of pi passed equal
    // landings made: a phase of 10 gives 10 / 3.14 = 3.18, hence 3 landings.
    EXPECT_EQ(landings, static_cast<int>(std::floor(hop->timer * hop->hopSpeed / std::numbers::pi_v<float>)));
    // Guards against a pass with too few hops, as zero would equal zero above if the timer hardly
    // moved. More than three landings need a phase of at least four pi, about 12.6.
    EXPECT_GT(landings, 3);
}

TEST_F(EmergencyActorsTest, AHopperOnAWaitingCarSinksBackToItsRestHeight) {
    Car* chicken = SpawnCar(CardinalDirection::CD_South, true, 0.1f, VehicleTypeFlag::VTF_Chicken);
    frames(64);
    Zorvik_InputController* d = driver(*chicken);
    // With both flags false the driver is neither approaching nor allowed to move, which is the
    // waiting state the hopper has to notice. They are set after the first frames so that the hop
    // is already under way.
    DriverTestAccess::approachingCrossroad(*d) = false;
    DriverTestAccess::can_move(*d) = false;
    frames(64);
    EXPECT_NEAR(Body(*chicken).transform().localPosition().y, Body(*chicken).get<ChickenBounce>()->initialHeight, 0.01f);
}

TEST_F(EmergencyActorsTest, AGhostReversesItsSpinEverySecondLanding) {
    Car* ghost = SpawnCar(CardinalDirection::CD_South, true, 0.1f, VehicleTypeFlag::VTF_Ghost);
    auto* bob = Body(*ghost).get<GhostBob>();
    ASSERT_NE(bob, nullptr);
    int flips = 0;
    float dir = bob->spinDir;
    for (int i = 0; i < 4 * 64; ++i) {
        frames(1);
        if (bob->spinDir != dir) ++flips;
        dir = bob->spinDir;
    }
    // The halving below holds only for this value; another targetHops needs another divisor.
    EXPECT_EQ(bob->targetHops, 2);
    const int landings = static_cast<int>(std::floor(bob->timer * bob->hopSpeed / std::numbers::pi_v<float>));
    // Integer division drops an unfinished pair: five landings make two flips, and the third comes
    // with the sixth landing.
    EXPECT_EQ(flips, landings / 2);
}

TEST_F(EmergencyActorsTest, TheSaucerLiftsAnOrdinaryCarShrinksItAndTakesItOutOfPlay) {
    Car* saucer = FromTemplate("Car_Saucer", CardinalDirection::CD_North, true, 0.2f);
    driver(*saucer)->FlagAsEmergency();
    Car* victim = SpawnCar(CardinalDirection::CD_South, true, 0.2f);
    Car* escort = SpawnCar(CardinalDirection::CD_West, true, 0.2f);
    driver(*escort)->FlagAsEmergency();
    auto* beam = saucer->object().find("Beam")->get<UFOBehaviour>();
    ASSERT_NE(beam, nullptr);
    // The trigger is called by hand with the car's collider, so no car has to drive under the
    // beam. The emergency car goes first, while the list is still empty, to show that it adds
    // nothing.
    beam->onTriggerBegin(*escort->object().find("Collider0")->get<engine::Collider>());
    EXPECT_TRUE(beam->_currentActions.empty()) << "an emergency car is left alone";
    beam->onTriggerBegin(*victim->object().find("Collider0")->get<engine::Collider>());
    ASSERT_EQ(beam->_currentActions.size(), 1u);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Abducting.."));
    // The victim leaves the physics as soon as it is taken: its body turns kinematic and its
    // collider is switched off, before any frame has run.
    EXPECT_TRUE(victim->object().get<engine::Body>()->kinematic());
    EXPECT_FALSE(victim->object().find("Collider0")->get<engine::Collider>()->enabled());
    // A second trigger from the same car must not add a second action for it.
    beam->onTriggerBegin(*victim->object().find("Collider0")->get<engine::Collider>());
    EXPECT_EQ(beam->_currentActions.size(), 1u) << "taken once";
    // The car is gone after these frames, so a handle is taken beforehand. It tests false once its
    // object is removed, which the raw pointer cannot show.
    const engine::Handle<Car> v(victim);
    frames(40);
    EXPECT_FALSE(v) << "out of play once it shrinks below the threshold";
    EXPECT_TRUE(beam->_currentActions.empty());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Removing vehicle."));
    // Only the address is compared here; victim must not be dereferenced any more.
    for (const auto& e : registry().list) EXPECT_NE(e.get(), victim);
}

TEST_F(EmergencyActorsTest, StoppersLeaveATimedOutCarAloneAndSkipAReleaseATimeOutCameInto) {
    // Placed in the middle of the crossroad.
    Car* chicken = SpawnCar(CardinalDirection::CD_South, true, 0.5f, VehicleTypeFlag::VTF_Chicken);
    auto* stopper = chicken->object().get<AnimalHopStopper>();
    ASSERT_NE(stopper, nullptr);
    stopper->enableStopsMovementAfterSeconds = true;
    Zorvik_InputController* d = driver(*chicken);
    frames(1);
    ASSERT_TRUE(d->IsWithinCenter());
    // Puts the driver into a released, stoppable crossing, overriding whatever the first frame
    // left, so that a later change in IsReleased comes from the stopper.
    auto crossing = [&] {
        DriverTestAccess::approachingCrossroad(*d) = false;
        d->unstoppable = false;
        DriverTestAccess::can_move(*d) = true;
        DriverTestAccess::_crossingState(*d) = Zorvik_InputController::CrossingState::CS_CROSSING;
    };
    crossing();
    mode().timedOut = true;
    // The timer is set once and serves both onFrame calls: the first is held back by the time-out
    // alone, and the second stops the car without the timer being set again.
    stopper->timer = 5.0f;
    stopper->onFrame();
    EXPECT_TRUE(d->IsReleased()) << "no stop during a time-out";
    mode().timedOut = false;
    stopper->onFrame();
    EXPECT_FALSE(d->IsReleased()) << "stopped once the time-out is over";
    // The time-out now falls while the car is being held. It ends after 8 frames, and 64 more
    // frames still bring no release, so the release is dropped rather than postponed.
    mode().timedOut = true;
    frames(8);
    mode().timedOut = false;
    frames(64);
    EXPECT_FALSE(d->IsReleased()) << "the release a time-out came into is skipped";
}

TEST_F(EmergencyActorsTest, AnErraticDriverSwitchesStraightLanesOnlyInsideTheCentre) {
    struct Case {
        Zorvik_InputController::CrossingState state;
        bool centralLane;
        bool switches;
    };
    // The first two rows differ from the last only in state and the third only in the central
    // lane, so each refusal has a single cause.
    const Case cases[] = {{Zorvik_InputController::CrossingState::CS_APPROACHING, false, false},
                          {Zorvik_InputController::CrossingState::CS_EXITING, false, false},
                          {Zorvik_InputController::CrossingState::CS_CROSSING, true, false},
                          {Zorvik_InputController::CrossingState::CS_CROSSING, false, true}};
    for (const Case& c : cases) {
        Car* car = FromTemplate("Car_Drifter", CardinalDirection::CD_East, true, 0.2f);
        auto* swerve = car->object().get<Zorvik_ErraticDriver>();
        ASSERT_NE(swerve, nullptr);
        // The frame runs before the lane and state are forced, since a frame run afterwards could
        // change them again.
        frames(1);
        Zorvik_InputController* d = driver(*car);
        d->_usingCenterLane = c.centralLane;
        DriverTestAccess::_crossingState(*d) = c.state;
        const TrackLINE* before = d->_myTrack.get();
        swerve->TrySwerve();
        EXPECT_EQ(d->_myTrack.get() != before, c.switches) << static_cast<int>(c.state) << c.centralLane;
        // Each car starts on the left lane, so left_lane turns false exactly when the swerve
        // happened.
        EXPECT_EQ(!d->left_lane, c.switches);
        if (c.switches) {
            EXPECT_EQ(d->_myTrack.get(), road(CardinalDirection::CD_East).rhs_straight.get());
        }
        // Clears the road so that the next case starts without this car in its way.
        mode().RemoveCarFromPlay(car, true);
    }
}

}  // namespace
