// The traffic events on the manual clock: when a rush hour and an emergency start and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WorldFixture.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/RushHour1.h"

namespace {

class TrafficEventTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        RushHour1::OnRushHourStart.add([this] { raised.push_back("rush start " + std::to_string(ticks)); });
        RushHour1::OnRushHourEnd.add([this] { raised.push_back("rush end " + std::to_string(ticks)); });
        Emergency::OnEmergencyStart.add([this] { raised.push_back("emergency start"); });
        Emergency::OnEmergencyEnd.add([this] { raised.push_back("emergency end " + std::to_string(ticks)); });
    }
    // One frame of 1/64 s, then a tick while the event is ongoing, as the round does.
    void Tick(TrafficEvent& e, int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            ++ticks;
            if (e.IsOngoing()) e.UpdateEvent();
        }
    }
    std::vector<std::string> raised;
    int ticks = 0;
};

TEST_F(TrafficEventTest, ARushHourStartsOnItsFirstTickAndEndsWhenItsTimerReachesItsLength) {
    RushHour1 rush(10.0f);
    EXPECT_TRUE(rush.IsOngoing()) << "made enabled";
    Tick(rush, 700);
    // 640 steps of 1/64 land exactly on 10: reaching the length ends it, or it would stop being
    // ongoing without ever ending.
    EXPECT_EQ(raised, (std::vector<std::string>{"rush start 1", "rush end 640"}));
    EXPECT_FALSE(rush.IsOngoing());
    EXPECT_TRUE(rush.HasEnded());
}

TEST_F(TrafficEventTest, ARushHourOfNoLengthEndsOnItsFirstTickRightAfterItsStart) {
    RushHour1 rush(0.0f);
    Tick(rush, 3);
    EXPECT_EQ(raised, (std::vector<std::string>{"rush start 1", "rush end 1"}));
}

TEST_F(TrafficEventTest, AnEmergencyStartsWhenMadeAndItsTimerRunsOnlyOnceReleased) {
    Emergency emergency(2.0f);
    EXPECT_EQ(raised, (std::vector<std::string>{"emergency start"}));
    EXPECT_EQ(emergency.GetType(), TrafficEventType::TET_Emergency);
    Tick(emergency, 640);
    EXPECT_TRUE(emergency.IsOngoing()) << "never released, it never ends";
    EXPECT_EQ(emergency._timer, 0.0f);
    emergency.manuallyTriggered = true;
    Tick(emergency, 200);
    EXPECT_EQ(raised.back(), "emergency end 768") << "two seconds after its release";
    EXPECT_FALSE(emergency.IsOngoing());
}

}  // namespace
