// A long round on the whole game scene with a seeded draw, played by the development autoplay. Its
// cars are marked insignificant, so the autoplay's crashes do not end the round and it plays
// on through three traffic rounds with the shipped emergency bank: every emergency and rush hour
// starts and ends, no ordinary car appears on a held road, and when an emergency arrives no ordinary
// car out of sight is left on its road (its own group waits there, out of sight).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "round/DevRoundScript.h"
#include "round/TrafficEventLoop.h"
#include "tests/support/RoundFixture.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/RushHour1.h"

using BriskoTools::GameState;

namespace {

class EmergencyScenario : public test::RoundFixture {
  protected:
    void SetUp() override {
        Emergency::OnEmergencyStart.add([this] { ++emergencyStarts; });
        Emergency::OnEmergencyEnd.add([this] { ++emergencyEnds; });
        RushHour1::OnRushHourStart.add([this] { ++rushStarts; });
        RushHour1::OnRushHourEnd.add([this] { ++rushEnds; });
    }

    // Added once the round is built, so it runs after the round's own handler has cleared the road.
    void WatchEmergencyRoads() {
        Emergency::OnEmergencyStart.add([this] {
            for (const auto& e : road(mode()._emergencyDirection).cars_on_road)
                if (Car* car = e.get(); car && !driver(*car)->IsEmergencyVehicle() &&
                                        !TrafficEventLoop::IsVisibleFromCamera(car->object()))
                    ++unseenLeft;
        });
    }

    void EachFrame() {
        const bool held = mode()._delayEmergencyLane;
        const Zorvik_Road* heldRoad = &road(mode()._emergencyDirection);
        for (const auto& e : registry().list) {
            Car* car = e.get();
            if (!car) continue;
            Zorvik_InputController* d = driver(*car);
            d->insignificant = true;
            const bool fresh = seen.insert(car->object().id()).second;
            if (fresh && held && !d->IsEmergencyVehicle() && d->my_road.get() == heldRoad) ++spawnedOnHeldRoad;
        }
    }

    int emergencyStarts = 0, emergencyEnds = 0, rushStarts = 0, rushEnds = 0;
    int unseenLeft = 0, spawnedOnHeldRoad = 0;
    std::set<int> seen;
};

TEST_F(EmergencyScenario, ALongAutoplayedRoundSeesEveryEventStartAndEndThroughThreeTrafficRounds) {
    Build(false, 2);
    WatchEmergencyRoads();
    auto& autoplay = world->create("DevRoundScript").add<DevRoundScript>();
    autoplay.replay = false;
    ASSERT_TRUE(RunUntil([&] { return state() == GameState::GS_PLAYING; }, 10.0));
    const bool reached = RunUntil(
        [&] {
            EachFrame();
            return state() != GameState::GS_PLAYING || spawner().CurrentRound() >= 3;
        },
        300.0);
    ASSERT_TRUE(reached);
    ASSERT_EQ(state(), GameState::GS_PLAYING) << "the round ended at " << engine::Time::now();
    EXPECT_EQ(emergencyStarts, 3);
    EXPECT_EQ(emergencyEnds, 3);
    EXPECT_EQ(rushStarts, 3);
    EXPECT_EQ(rushEnds, 3);
    EXPECT_EQ(spawnedOnHeldRoad, 0);
    EXPECT_EQ(unseenLeft, 0);
    EXPECT_GT(autoplay.carsTapped, 30);
}

}  // namespace
