// The traffic driver on the real crossroad: creeping, stopping at the centre's edge, patience, release
// by tap, stopping again with the stop-cars option, and the unstoppable car leaving the crossroad.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>

#include "core/EventManager.h"
#include "engine/physics/Body.h"
#include "tests/support/RoundFixture.h"
#include "traffic/crossroad/CrossroadLayout.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;
using Patience = SettingsMenu::PatienceSetting;
using StopCars = SettingsMenu::StopCarsSetting;

namespace {

// Runs cars frame by frame through the round and counts four tap and stop events, so tests can
// check both the driver's state and what it announced.
class TrafficDriver : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        // The events are told apart by address, which lets one listener body serve all four.
        for (auto* e : {&EventManager::TapCarEvent, &EventManager::TapCarFirstTimeEvent,
                        &EventManager::StopCarEvent, &EventManager::StopCarFirstTimeEvent})
            e->listen([this, e](const std::any&) { ++counts[e]; });
    }
    // Looking up an event that has not been raised adds it with 0, so clearing the map is enough
    // to start counting afresh.
    int count(const EventManager::JobEvent& e) { return counts[&e]; }

    // A car on the South road's left lane, left to creep until it waits at the centre's edge.
    Car* WaitingSouthCar(VehicleTypeFlag kind = VehicleTypeFlag::VTF_RedCar) {
        Car* car = SpawnCar(CardinalDirection::CD_South, true, 0.15f, kind);
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
        // helper has to return the car.
        EXPECT_TRUE(RunUntil([&] { return !driver(*car)->IsApproachingCrossroad(); }, 20.0));
        // One more second, at 64 frames each, lets the car come to rest; its patience may already
        // be running by then.
        frames(64);
        return car;
    }
    // The centre lies about the origin and the South road on the negative z side, hence the minus
    // sign.
    static float CentreEdgeZ() { return -CrossroadLayout().centreHalfSize(); }

    std::map<const EventManager::JobEvent*, int> counts;
};

TEST_F(TrafficDriver, CreepsAtTheApproachSpeedAndWaitsAtTheCentresEdge) {
    Car* car = SpawnCar(CardinalDirection::CD_South, true);
    Zorvik_InputController* d = driver(*car);
    frames(64);
    EXPECT_TRUE(d->IsApproachingCrossroad());
    EXPECT_FALSE(d->IsReleased());
    EXPECT_NEAR(d->GetSpeedRequest(), Zorvik_InputController::kCreep / 2300.0f, 0.01f) << "creeping in play";
    ASSERT_TRUE(RunUntil([&] { return !d->IsApproachingCrossroad(); }, 20.0));
    frames(128);
    const float nose = d->frontLocator->transform().position().z;
    // The nose has to lie in a band 2.5 units deep just before the edge. The first bound catches a
    // car that rolled into the centre, the second one that stopped far too early.
    EXPECT_LT(nose, CentreEdgeZ()) << "it stops outside the centre";
    EXPECT_GT(nose, CentreEdgeZ() - 2.5f) << "it stops at the edge";
    // Two different questions: IsApproachingCrossroad ends when the creeping does, while
    // IsApproaching still holds for a car that waits before the centre.
    EXPECT_TRUE(d->IsApproaching());
    EXPECT_LT(glm::length(car->rigidbody->velocity()), 0.1f) << "its body is braked";
}

TEST_F(TrafficDriver, MaximumPatienceFollowsTheOptionAndTheVehicleType) {
    struct Case {
        Patience option;
        float taxi, other;
    };
    // The value 9000 works as no limit in practice, as it is two and a half hours in seconds. The
    // last option shortens the patience of taxis only, to 4.
    const Case cases[] = {{Patience::PS_ALL, 10, 10},
                          {Patience::PS_TAXI, 10, 9000},
                          {Patience::PS_NONE, 9000, 9000},
                          {Patience::PS_5050, 4, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(Zorvik_InputController::MaxPatience(c.option, VehicleTypeFlag::VTF_Taxi), c.taxi);
        EXPECT_EQ(Zorvik_InputController::MaxPatience(c.option, VehicleTypeFlag::VTF_Bus), c.other);
    }
}

TEST_F(TrafficDriver, WaitingCarLosesPatienceInPlayAndDrivesOffByItself) {
    settings->_patienceSetting = Patience::PS_5050;
    Car* taxi = WaitingSouthCar(VehicleTypeFlag::VTF_Taxi);
    Zorvik_InputController* d = driver(*taxi);
    EXPECT_FLOAT_EQ(d->GetMaxPatience(), 4.0f);
    // Already below the maximum, since the helper let the car wait for a while; that is why the
    // four seconds allowed below are enough.
    EXPECT_LT(d->GetPatience(), 4.0f);
    ASSERT_TRUE(RunUntil([&] { return d->IsReleased(); }, 4.0));
    EXPECT_FALSE(d->WasTriggeredByPlayer());
}

TEST_F(TrafficDriver, WithoutPatienceAWaitingCarWaitsButAStoppedOneStillLeavesAfterFourSeconds) {
    settings->_patienceSetting = Patience::PS_NONE;
    Car* car = WaitingSouthCar();
    Zorvik_InputController* d = driver(*car);
    // The round's events would hold or clear its road during the long wait.
    mode().stopAllRoutines();
    frames(64 * 30);
    EXPECT_FALSE(d->IsReleased()) << "9000 seconds of patience";
    // The first tap releases the car and the second, a few frames later and still before the
    // centre, stops it again. This path replaces the huge patience with the short one for stopped
    // cars.
    d->DoSomething(true);
    frames(8);
    d->DoSomething(true);
    ASSERT_FALSE(d->IsReleased()) << "stopped again";
    EXPECT_FLOAT_EQ(d->GetPatience(), Zorvik_InputController::kStopPatience);
    // Together these two checks bracket the departure: not within 3.9 seconds, but before 4.2.
    EXPECT_FALSE(RunUntil([&] { return d->IsReleased(); }, 3.9));
    EXPECT_TRUE(RunUntil([&] { return d->IsReleased(); }, 0.3));
}

TEST_F(TrafficDriver, PatienceHoldsOutsidePlay) {
    settings->_patienceSetting = Patience::PS_5050;
    Car* taxi = WaitingSouthCar(VehicleTypeFlag::VTF_Taxi);
    // The start state, held: its prompt stays up until a tap.
    mode().gameState = GameState::GS_START;
    mode().Flow().SetShowTapCarPrompt(true);
    const float left = driver(*taxi)->GetPatience();
    // Six seconds are longer than the taxi's whole patience of four, so the car would have left if
    // the clock had been running.
    frames(64 * 6);
    EXPECT_FLOAT_EQ(driver(*taxi)->GetPatience(), left);
    EXPECT_FALSE(driver(*taxi)->IsReleased());
}

TEST_F(TrafficDriver, FreshTapReleasesAWaitingCarAndAHoldDoesNothing) {
    Car* car = WaitingSouthCar();
    Zorvik_InputController* d = driver(*car);
    // The argument tells a fresh tap from a finger that is still held down; a held one must not
    // release the car or raise an event.
    d->DoSomething(false);
    EXPECT_FALSE(d->IsReleased());
    EXPECT_EQ(count(EventManager::TapCarEvent), 0);
    d->DoSomething(true);
    EXPECT_TRUE(d->IsReleased());
    EXPECT_TRUE(d->WasTriggeredByPlayer());
    EXPECT_FALSE(d->IsApproachingCrossroad());
    EXPECT_EQ(count(EventManager::TapCarEvent), 1);
    EXPECT_EQ(count(EventManager::TapCarFirstTimeEvent), 1);
    // Read in the same frame as the tap, before the driver has updated, so the comparison below
    // measures the gain over the waiting speed.
    const float before = d->GetSpeedRequest();
    frames(32);
    EXPECT_GT(d->GetSpeedRequest(), before + 0.5f) << "released cars drive at full speed";
}

TEST_F(TrafficDriver, ACarReleasedWhileCreepingLeavesTheApproachSpeedAtOnce) {
    Car* car = SpawnCar(CardinalDirection::CD_South, true);
    Zorvik_InputController* d = driver(*car);
    frames(32);
    ASSERT_TRUE(d->IsApproachingCrossroad());
    // The tap comes while the car still creeps, so the release itself has to end the approach and
    // not the arrival at the centre's edge.
    d->DoSomething(true);
    EXPECT_FALSE(d->IsApproachingCrossroad());
    frames(32);
    EXPECT_GT(d->GetSpeedRequest(), 0.5f);
}

// A second tap on a released car that is still before the centre: stopped with the option on,
// another tap with it off.
TEST_F(TrafficDriver, SecondTapStopsTheCarOnlyWithTheStopCarsOption) {
    for (StopCars option : {StopCars::SCS_ON, StopCars::SCS_OFF}) {
        SCOPED_TRACE(static_cast<int>(option));
        settings->_stopCarsSetting = option;
        Car* car = WaitingSouthCar();
        Zorvik_InputController* d = driver(*car);
        counts.clear();
        d->DoSomething(true);
        // A few frames let the car start, but not reach the centre; the check that follows guards
        // this, as beyond it a tap could no longer stop the car.
        frames(4);
        ASSERT_TRUE(d->IsApproaching());
        d->DoSomething(true);
        const bool on = option == StopCars::SCS_ON;
        EXPECT_EQ(d->IsReleased(), !on);
        EXPECT_EQ(d->WasStoppedByPlayer(), on);
        EXPECT_EQ(count(EventManager::StopCarEvent), on ? 1 : 0);
        EXPECT_EQ(count(EventManager::StopCarFirstTimeEvent), on ? 1 : 0);
        // With the option on, the second tap counts as a stop and leaves one tap event; with it
        // off, both count as taps.
        EXPECT_EQ(count(EventManager::TapCarEvent), on ? 1 : 2);
        // Removes this pass's car so that the next one does not queue behind it or meet it on the
        // same lane.
        registry().ResetVehicleArray();
    }
}

TEST_F(TrafficDriver, ACarThatLeftTheCentreIsUnstoppableScoresOnceAndLeaves) {
    Car* car = WaitingSouthCar();
    Zorvik_InputController* d = driver(*car);
    // The car is destroyed during this test, after which the plain pointers must not be used; the
    // handle then reads as empty and can be asked safely.
    const engine::Handle<Car> handle(car);
    d->DoSomething(true);
    ASSERT_TRUE(RunUntil([&] { return d->IsExiting(); }, 5.0));
    EXPECT_TRUE(d->unstoppable);
    // Cleared after the releasing tap, so the single event counted below belongs to the tap on the
    // unstoppable car.
    counts.clear();
    d->DoSomething(true);
    EXPECT_TRUE(d->IsReleased()) << "taps no longer stop it";
    EXPECT_EQ(count(EventManager::TapCarEvent), 1);
    ASSERT_TRUE(RunUntil([&] { return d->HasScored(); }, 5.0));
    EXPECT_EQ(mode().GetScore(), 1);
    frames(64);
    // The road's list drops the car while it is still driving, well before the object itself is
    // removed.
    EXPECT_TRUE(road(CardinalDirection::CD_South).cars_on_road.empty()) << "a second after its release";
    ASSERT_TRUE(RunUntil([&] { return !handle; }, 10.0)) << "removed at the end of its lane";
    // Asked again after the removal: passing further score points on the way out must not add a
    // second point.
    EXPECT_EQ(mode().GetScore(), 1);
}

TEST_F(TrafficDriver, TimeOutFreezeGivesFullPatienceAndItsEndEightyPercent) {
    Car* car = WaitingSouthCar();
    Zorvik_InputController* d = driver(*car);
    d->DoSomething(true);
    // The car was released just before, so this also shows that a forced stop undoes a release and
    // refills the patience lost while waiting.
    EXPECT_TRUE(d->TryForceStop(true));
    EXPECT_FALSE(d->IsReleased());
    EXPECT_FLOAT_EQ(d->GetPatience(), d->GetMaxPatience());
    // The argument is a share of the maximum, not seconds: with a maximum of 10, the car goes on
    // with 8.
    d->EnablePatience(0.8f);
    EXPECT_FLOAT_EQ(d->GetCurrentPatience(), 0.8f * d->GetMaxPatience());
}

TEST_F(TrafficDriver, EmergencyCarWaitsForItsReleaseAndNeverScores) {
    Car* car = SpawnCar(CardinalDirection::CD_South, true);
    Zorvik_InputController* d = driver(*car);
    road(CardinalDirection::CD_South).cars_on_road.clear();
    d->FlagAsEmergency();
    frames(64);
    // A full second has passed without movement being allowed; an emergency car stays put until it
    // is triggered.
    EXPECT_FALSE(d->CanMove());
    d->TriggerEmergency();
    EXPECT_TRUE(d->IsReleased());
    // Through the crossroad, past the target road's score points and off at the lane's end.
    const engine::Handle<Zorvik_InputController> handle(d);
    // The wait ends on removal or on a score, whichever comes first, and the next check tells
    // which it was. The empty handle is tested first so that a removed driver is not read.
    EXPECT_TRUE(RunUntil([&] { return !handle || handle->HasScored(); }, 10.0));
    EXPECT_FALSE(handle) << "removed without scoring";
    EXPECT_EQ(mode().GetScore(), 0);
}

}  // namespace
