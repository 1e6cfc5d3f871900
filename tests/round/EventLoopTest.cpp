// The round's traffic events on the whole game scene and the manual clock: the loop's timings against
// their formulas, the lane holds, the emergency's presentation and its state checks, time-outs, the
// events' ends, and the tutorial's emergency.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/debug/DebugManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "round/InGameUI.h"
#include "progression/UI.h"
#include "core/TransitionableUI.h"
#include "core/UiWorldPosition.h"
#include "tests/support/RoundFixture.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/Generic_EmergencySettings.h"
#include "round/RoadDangerIconUI.h"
#include "traffic/emergencies/RoadWarningUI.h"
#include "traffic/emergencies/RushHour1.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using CST = CostumeSkillType;

namespace {

// The test clock advances 64 frames a second, so a count such as frames(66) is one second and two
// frames. 1/64 is exact in binary, so counting in steps adds no rounding error.
constexpr double kStep = 1.0 / 64.0;
// Every timed wait resumes on the first frame at or after its end.
constexpr float kFrame = 1.0f / 64.0f + 1e-4f;

// Shared fixture of the event-loop tests. It builds the scene without starting play, so a test can
// choose its emergency, skills and traffic round before it calls QuietPlay.
class EventLoopTest : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        events = &mode().Events();
        // The event is static and the handler captures this fixture, so the token is kept for
        // TearDown. A handler left behind would write to a destroyed fixture when a later test
        // raises the event.
        survived = EventManager::SurvivedHazardEvent.listen([this](const std::any&) { ++survivedCount; });
    }
    void TearDown() override { EventManager::SurvivedHazardEvent.remove(survived); }

    // A variant of length d whose group is one red car straight down the central lane.
    std::shared_ptr<Generic_EmergencySettings> Variant(float d) {
        // No turn is set, only the centre lane, which is why the warning sign is later expected to
        // show its straight arrow. The duration d is the number the timing formulas are built
        // from.
        auto v = std::make_shared<Generic_EmergencySettings>();
        v->name = "Test";
        v->eventDuration = d;
        v->carToSpawn = {"Car_RedCar"};
        v->useCenterLane = true;
        return v;
    }
    // Pins the bank to one variant, so the event's length is known. It has to be called before the
    // loop makes its emergency.
    void Force(const std::shared_ptr<const EmergencySettings>& v) { events->emergencyBank->debugEmergency = v; }

    // Collects the group afresh from the registry on each call and skips entries whose car is
    // gone. The pointers are raw, so fetch them again after running frames in which a car may be
    // destroyed.
    std::vector<Car*> EmergencyCars() const {
        std::vector<Car*> out;
        for (const auto& e : registry().list)
            if (Car* car = e.get(); car && driver(*car)->IsEmergencyVehicle()) out.push_back(car);
        return out;
    }
    // The loop has no event at all between its events, so the null check comes before the type is
    // read.
    bool Current(TrafficEventType t) const {
        return events->_currentEvent && events->_currentEvent->GetType() == t;
    }
    double Now() const { return engine::Time::now(); }

    TrafficEventLoop* events = nullptr;
    EventManager::JobEvent::Token survived{};
    int survivedCount = 0;
};

TEST_F(EventLoopTest, WindowAndRushHourGrowWithTheTrafficRoundUpToFiveAndOnlyTheirGrowthTakesTheSkill) {
    struct Case {
        int round;
        float multiplier;
        float window, rush;
    };
    // Both lengths grow by 2 s per traffic round, up to round five, and the multiplier scales that
    // growth alone. Round 3 at 1.5 gives 2 * 3 * 1.5 = 9, so 25 + 9 = 34 and 5 + 9 = 14. Round 7
    // counts as 5: 2 * 5 * 1.5 = 15 gives 40 and 20.
    const Case cases[] = {{0, 1.0f, 25.0f, 5.0f},  {3, 1.0f, 31.0f, 11.0f}, {7, 1.0f, 35.0f, 15.0f},
                          {0, 1.5f, 25.0f, 5.0f},  {3, 1.5f, 34.0f, 14.0f}, {7, 1.5f, 40.0f, 20.0f},
                          {3, 0.5f, 28.0f, 8.0f}};
    for (const Case& c : cases) {
        spawner()._trafficRound = c.round;
        // Only the two frequency skills get the case's multiplier. If a duration asked for some
        // other skill it would receive 1 and fail the rows with 1.5 and 0.5.
        events->skillMultiplier = [&](CST t) {
            return t == CST::CST_HAZARD_FREQUENCY_LESS || t == CST::CST_RUSHHOUR_FREQUENCY_LESS ? c.multiplier : 1.0f;
        };
        EXPECT_FLOAT_EQ(events->GetCurrentTrafficEventDuration(), c.window) << c.round << " x" << c.multiplier;
        EXPECT_FLOAT_EQ(events->GetCurrentRushHourDuration(), c.rush) << c.round << " x" << c.multiplier;
    }
}

// One whole cycle, timed from the loop's start: hold, emergency, rush hour, next traffic round.
struct CycleCase {
    int round;
    float multiplier;
    float duration;
};

// Adds a parameter to the fixture, so each cycle case runs as a test of its own on a newly built
// scene.
class EventLoopCycle : public EventLoopTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(EventLoopCycle, FollowsTheWindowGraceAndLeadOfItsTrafficRound) {
    const CycleCase c = GetParam();
    events->skillMultiplier = [&](CST) { return c.multiplier; };
    Force(Variant(c.duration));
    QuietPlay();
    spawner()._trafficRound = c.round;
    // Read after the round and the multiplier are set, because both lengths depend on them. They
    // are the expectations for the whole cycle below.
    const float T = events->GetCurrentTrafficEventDuration();
    const float R = events->GetCurrentRushHourDuration();
    // g is the grace kept free at either end of the window, and lead is how long the road is held
    // before the emergency. Round 3 with d = 6 has T = 31, g = 10 and lead = 8, so the emergency
    // falls between 10 and 21 s.
    const float d = c.duration, g = d + 4.0f, lead = d + 2.0f;
    const double start = Now();
    // A value of -1 means not seen yet. Each moment is recorded once, on the first frame its
    // condition holds, in seconds since start.
    double held = -1, created = -1, released = -1, rush = -1, freed = -1, next = -1;
    const bool done = RunUntil(
        [&] {
            const double t = Now() - start;
            if (held < 0 && mode()._delayEmergencyLane) held = t;
            if (created < 0 && Current(TrafficEventType::TET_Emergency)) created = t;
            // The lane is also free before the hold begins, so its release counts only once the
            // emergency has been made.
            if (created >= 0 && freed < 0 && !mode()._delayEmergencyLane) freed = t;
            if (released < 0 && !EmergencyCars().empty() && driver(*EmergencyCars().front())->IsReleased())
                released = t;
            if (rush < 0 && Current(TrafficEventType::TET_RushHour)) rush = t;
            if (next < 0 && spawner().CurrentRound() == c.round + 1) next = t;
            return next >= 0;
        },
        T + R + 2.0);
    ASSERT_TRUE(done);
    const double trigger = created;
    // The smaller and larger bound are sorted because a long emergency swaps them: round 0 with d
    // = 12 gives g = 16 but T - g = 9.
    EXPECT_GE(trigger, std::min(g, T - g) - kFrame);
    EXPECT_LE(trigger, std::max(g, T - g) + 2 * kFrame);
    EXPECT_NEAR(trigger - held, lead, 2 * kFrame) << "the lane is held the lead time before";
    // One hold covers the lead, one more second and the emergency's length. With d = 6 that is 8 +
    // 1 + 6 = 15 s, whatever moment was drawn.
    EXPECT_NEAR(freed - held, lead + 1.0f + d, 3 * kFrame) << "the first hold ends first; holds do not stack";
    EXPECT_NEAR(released - trigger, 3.0, 3 * kFrame) << "the group sets off three seconds after it is made";
    // A hold that starts later than the first frames shows that the first wait really ran, so the
    // rush hour must come exactly at the window's end.
    if (held > 2 * kFrame) {
        EXPECT_NEAR(rush, T, 3 * kFrame);
    } else {
        // The lead outlasts the drawn moment: the first wait is over at once, and the rush hour
        // comes the rest of the window after the emergency.
        EXPECT_GE(rush - trigger, T - std::max(g, T - g) - 2 * kFrame);
        EXPECT_LE(rush - trigger, T - std::min(g, T - g) + 2 * kFrame);
    }
    // The next traffic round starts half a second after the rush hour has run its length, so 5.5 s
    // after its start in round 0.
    EXPECT_NEAR(next - rush, R + 0.5f, 2 * kFrame);
}

// In the first five cases the earliest moment g is lead + 2, so the hold starts at least two
// seconds in. Only the last, with a lead of 14 s against a moment drawn from 9 to 16 s, can use up
// its first wait.
INSTANTIATE_TEST_SUITE_P(Rounds, EventLoopCycle,
                         ::testing::Values(CycleCase{0, 1.0f, 5.0f}, CycleCase{3, 1.0f, 6.0f},
                                           CycleCase{7, 1.0f, 8.5f}, CycleCase{3, 1.5f, 6.0f},
                                           CycleCase{7, 0.5f, 4.0f}, CycleCase{0, 1.0f, 12.0f}));

TEST_F(EventLoopTest, TheEmergencyEndsAtItsLengthAfterItsReleaseAndCountsAsSurvived) {
    Force(Variant(5.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_Emergency); }, 30.0));
    const double made = Now();
    ASSERT_TRUE(RunUntil([&] { return !Current(TrafficEventType::TET_Emergency); }, 20.0));
    // Released 3.1 s after it was made, its timer then runs its 5 s.
    EXPECT_NEAR(Now() - made, 8.1, 3 * kStep);
    // The counter moves only through the listener added in SetUp, so exactly one means the end was
    // raised, and raised once.
    EXPECT_EQ(survivedCount, 1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Emergency ended."));
}

TEST_F(EventLoopTest, ARushHourReplacingAStillRunningEmergencyEndsItFirst) {
    // Longer than its window allows: the rush hour comes while it still runs.
    Force(Variant(12.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_RushHour); }, 40.0));
    EXPECT_EQ(survivedCount, 1) << "its end was raised before the rush hour took over";
    EXPECT_TRUE(events->IsRushHour());
}

TEST_F(EventLoopTest, PresentationClearsOnlyUnseenCarsHoldsTheRoadWarnsThenReleasesTheGroup) {
    Force(Variant(5.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return mode()._delayEmergencyLane; }, 30.0));
    const CardinalDirection dir = mode()._emergencyDirection;
    // Placed just before the emergency is made (the lead after the hold), so they have not crept far.
    frames(static_cast<int>(7.0 * 64) - 3);
    ASSERT_FALSE(Current(TrafficEventType::TET_Emergency));
    // The two cars differ in whether the camera sees them. The assertions below confirm that
    // before the emergency comes, as otherwise the clearing would prove nothing.
    Car* seen = SpawnCar(dir, true, 0.45f);
    Car* unseen = SpawnCar(dir, false, 0.0f);
    ASSERT_TRUE(TrafficEventLoop::IsVisibleFromCamera(seen->object()));
    ASSERT_FALSE(TrafficEventLoop::IsVisibleFromCamera(unseen->object()));
    // Handles are taken because the raw pointer to the unseen car dangles once it is removed,
    // while a handle then tests false.
    const engine::Handle<Car> seenH(seen), unseenH(unseen);
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_Emergency); }, 10.0));
    frames(1);
    EXPECT_TRUE(seenH) << "a car in view stays";
    EXPECT_FALSE(unseenH) << "a car out of view is taken off the road";
    EXPECT_EQ(road(dir).cars_on_road.size(), 1u);
    ASSERT_EQ(EmergencyCars().size(), 1u);
    Car* group = EmergencyCars().front();
    EXPECT_EQ(driver(*group)->my_road.get(), &road(dir));
    EXPECT_TRUE(driver(*group)->_usingCenterLane);
    EXPECT_FALSE(driver(*group)->IsReleased());

    RoadWarningUI* sign = events->roadDangerIconUI->Indicator(dir);
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->object().activeOwn());
    // Together with the frame above this makes 67 frames since the emergency, just past the one
    // second after which the sign appears.
    frames(66);
    EXPECT_TRUE(sign->object().activeOwn()) << "the sign shows a second after the group is placed";
    EXPECT_TRUE(sign->straightArrow->activeOwn());
    EXPECT_FALSE(sign->leftArrow->activeOwn() || sign->rightArrow->activeOwn());
    // Now 195 frames have passed, a little over the three seconds to the release. The hold lasts 1
    // + 5 = 6 s from the emergency, so the road must still be held here.
    frames(128);
    EXPECT_TRUE(driver(*group)->IsReleased()) << "released two seconds later";
    EXPECT_TRUE(mode()._delayEmergencyLane);
    frames(8);
    EXPECT_FALSE(sign->canChangeScale) << "dismissed as the sounds start";
    frames(24);
    EXPECT_FALSE(sign->object().activeOwn()) << "then hidden";
}

TEST_F(EventLoopTest, AGroupIsNotReleasedOnceTheRoundHasLeftPlay) {
    Force(Variant(5.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_Emergency); }, 30.0));
    frames(2);
    ASSERT_EQ(EmergencyCars().size(), 1u);
    // The state changes after the group is placed but before its three seconds are over. The four
    // seconds that follow run past the moment of release, so the state must be checked at that
    // point too.
    mode().gameState = GameState::GS_ENDING;
    frames(4 * 64);
    EXPECT_FALSE(driver(*EmergencyCars().front())->IsReleased());
}

TEST_F(EventLoopTest, AnEmergencyFallingInsideATimeOutIsSkippedButItsLaneIsStillHeld) {
    Force(Variant(5.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return mode()._delayEmergencyLane; }, 30.0));
    // The lead is 5 + 2 = 7 s, so the time-out is in force before the emergency is due, and the 8
    // s below end one second after that.
    mode().timedOut = true;
    frames(static_cast<int>(8.0 * 64));
    EXPECT_FALSE(Current(TrafficEventType::TET_Emergency));
    EXPECT_TRUE(EmergencyCars().empty());
    // The log line shows that the loop did reach the emergency's moment, so the missing event is a
    // skipped one and not a late one.
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Creating event of duration: 5"));
    // The whole hold is 7 + 1 + 5 = 13 s and only 8 of them have passed.
    EXPECT_TRUE(mode()._delayEmergencyLane) << "the hold runs its course";
    mode().timedOut = false;
}

TEST_F(EventLoopTest, NoOrdinaryCarIsSpawnedOnAHeldRoad) {
    Force(Variant(5.0f));
    QuietPlay();
    ASSERT_TRUE(RunUntil([&] { return mode()._delayEmergencyLane; }, 30.0));
    const CardinalDirection dir = mode()._emergencyDirection;
    // The road may already have cars from before the hold, so the count is compared with this
    // value and not with zero.
    const size_t before = road(dir).cars_on_road.size();
    // Both timers are rewritten before each call, so spawning is tried twenty times in a row. The
    // twenty frames take about a third of a second, far less than the 7 s lead, so the emergency's
    // own car cannot join the count.
    for (int i = 0; i < 20; ++i) {
        spawner()._timeSinceLastSpawn = 0.0f;
        spawner()._spawnTargetTimer = -1.0f;
        spawner().UpdateSpawning();
        frames(1);
    }
    EXPECT_EQ(road(dir).cars_on_road.size(), before);
}

TEST_F(EventLoopTest, TheTutorialsEmergencyAlwaysComesFromTheEast) {
    events->emergencyBank->tutorialEmergency = Variant(5.0f);
    QuietPlay();
    spawner()._trafficRound = 0;
    mode().Flow().SetDoTutorialIntro(true);
    mode().SetTutorialStage(2);
    // The group and its sign are checked with no frame in between: this path makes both within the
    // call, while the loop's emergency shows its sign a second later.
    mode().TryTriggerTutorialEmergency();
    ASSERT_EQ(EmergencyCars().size(), 1u);
    Car* car = EmergencyCars().front();
    EXPECT_EQ(driver(*car)->my_road.get(), &road(CardinalDirection::CD_East));
    EXPECT_FALSE(driver(*car)->IsReleased());
    EXPECT_TRUE(events->roadDangerIconUI->Indicator(CardinalDirection::CD_East)->object().activeOwn());
    frames(66);
    EXPECT_TRUE(driver(*car)->IsReleased()) << "released a second later";
    // The tutorial's group bypasses the loop's current event, so code that asks for the running
    // event does not see this emergency.
    EXPECT_FALSE(events->_currentEvent) << "no event, no hold, no sounds of its own";
    EXPECT_FALSE(mode()._delayEmergencyLane);
    mode().TryTriggerTutorialEmergency();
    EXPECT_EQ(EmergencyCars().size(), 1u) << "once only";
}

}  // namespace

// The title is left out only while a debug layer that is switched on hides it.
TEST_F(EventLoopTest, TheRushHourTitleShowsUnlessAnEnabledDebugLayerHidesIt) {
    struct Case {
        const char* name;
        bool placed, enabled, hidden;
        bool shows;
    };
    // The second row is the one that matters most: the hiding flag is set but the layer is off, so
    // the title must still show.
    const Case cases[] = {
        {"no debug layer", false, false, false, true},
        {"debug layer switched off, hiding", true, false, true, true},
        {"debug layer on, showing", true, true, false, true},
        {"debug layer on, hiding", true, true, true, false},
    };
    Force(Variant(3.0f));
    QuietPlay();
    UI* ui = UI::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_RushHour); }, 40.0));
    // The round's own presentation would clear the line in the middle of a case.
    mode().stopAllRoutines();
    // A build with the debug menu has its layer in the scene: the cases bring their own.
    if (DebugManager* built = DebugManager::Instance()) engine::destroy(built->object());
    // Lets a frame pass after the scene's own layer is destroyed, before a case adds another.
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* holder = nullptr;
        if (c.placed) {
            holder = &world->create("Debug");
            auto& d = holder->add<DebugManager>();
            d.isDebugEnabled = c.enabled;
            d.isRushHourUIDisabled = c.hidden;
        }
        // Clears the title left by the case before, which would otherwise pass for one shown by
        // this case.
        ui->HideHeadline();
        events->OnRushHourStart();
        // 1.1 * 64 is cut to 70 frames, a little over a second for the presentation to put up its
        // title.
        frames(static_cast<int>(1.1 * 64));
        EXPECT_EQ(!ui->HeadlineTitle().empty(), c.shows);
        // Stops the presentation this case began, so that it cannot change the headline during the
        // next one. The layer goes too, leaving each case with its own settings only.
        mode().stopAllRoutines();
        if (holder) engine::destroy(*holder);
        frames(1);
    }
}

// The banner glides in to the centre while the rush hour runs and out to the right after it.
TEST_F(EventLoopTest, TheRushHourTitleGlidesInAndLeavesToTheRight) {
    Force(Variant(3.0f));
    QuietPlay();
    UI* ui = UI::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Current(TrafficEventType::TET_RushHour); }, 40.0));
    ASSERT_TRUE(RunUntil([&] { return !ui->HeadlineTitle().empty(); }, 3.0));
    engine::SceneObject& title = ui->titleUI->object();
    // Both ends of the glide are read from the locators in world space, and the tolerances are
    // fractions of the distance between them, so the test does not depend on the layout's size.
    const float centre = UiWorldPosition::Get(*ui->titleUI->_locators->Get(CentralUILocators::MainUILocator::Center)).x;
    const float right = UiWorldPosition::Get(*ui->titleUI->_locators->Get(CentralUILocators::MainUILocator::Right)).x;
    frames(64);
    EXPECT_NEAR(UiWorldPosition::Get(title).x, centre, 0.05f * (right - centre)) << "at rest in the middle";
    // The change of target marks the start of the way out. The second of frames after it gives the
    // title time to cover at least nine tenths of the distance.
    ASSERT_TRUE(RunUntil([&] { return ui->titleUI->_target == CentralUILocators::MainUILocator::Right; }, 30.0));
    frames(64);
    EXPECT_GT(UiWorldPosition::Get(title).x, centre + 0.9f * (right - centre)) << "gone to the right";
}
