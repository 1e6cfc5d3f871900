// The spawner on the real crossroad: its difficulty curve and gaps, the lanes with room, the cars per
// tick, where cars are placed and which route they take.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "traffic/car/BriskoCar_LightIndicators.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using BriskoTools::IndicatorState;
using engine::Vec3;

namespace {

// The tests drive the spawner directly on a built round. Cases that need known draws install the
// scripted random themselves, so the remaining ones run with whatever source the round set up.
class SpawnManagerTest : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
    }
    // The shared source may point at this fixture's own member, so it is cleared here, before the
    // members are destroyed; otherwise later code would draw through a dangling pointer.
    void TearDown() override { engine::Random::setShared(nullptr); }

    // The next UpdateSpawning ticks.
    void TickNow() {
        // An elapsed time of 0 is already past a target of -1, so the very next update is due
        // without any frames having to run.
        spawner()._timeSinceLastSpawn = 0.0f;
        spawner()._spawnTargetTimer = -1.0f;
        spawner().UpdateSpawning();
    }
    // Handles whose car has been destroyed read as null and are left out, so the size of the
    // result counts living cars, while the registry's own list may be longer.
    std::vector<Car*> Cars() const {
        std::vector<Car*> out;
        for (auto& e : registry().list)
            if (e.get()) out.push_back(e.get());
        return out;
    }
    static float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // The spline time, among those tried, where the car's nose stands.
    static float NoseTime(const Car& car, std::initializer_list<float> times) {
        // The times are tried in the order given and the first within 0.01 units wins. A result of
        // -1 means that none fitted; it equals no real spline time, so a comparison with an
        // expected time then fails.
        const Zorvik_InputController* d = driver(car);
        for (float t : times)
            if (FlatDistance(d->frontLocator->transform().position(),
                             d->_myTrack->bezierSpline->GetPoint(t)) < 0.01f)
                return t;
        return -1.0f;
    }

    engine::ScriptedRandom scripted;
};

// Worked values: the gap shortens with difficulty within a traffic round and with the rounds.
TEST_F(SpawnManagerTest, GapsFollowTheDifficultyCurve) {
    struct Case {
        int round;
        float difficulty;
        bool rush;
        float lo, hi, full;
    };
    // Halfway up the curve the bounds lie halfway too: in round 0 a difficulty of 5 out of 10
    // turns 2.5 to 3.0 and 2.0 to 2.25 into 2.25 to 2.625. Rounds 7 and 12 share one row of
    // values, which shows that the growth with the rounds has an upper limit.
    const Case cases[] = {
        {0, 0.0f, false, 2.5f, 3.0f, 10.0f},    {0, 10.0f, false, 2.0f, 2.25f, 10.0f},
        {0, 5.0f, false, 2.25f, 2.625f, 10.0f}, {3, 0.0f, false, 1.75f, 2.25f, 14.5f},
        {7, 0.0f, false, 0.75f, 1.25f, 17.5f},  {7, 17.5f, false, 0.25f, 0.5f, 17.5f},
        {12, 0.0f, false, 0.75f, 1.25f, 17.5f}, {0, 0.0f, true, 2.5f, 3.0f, 10.0f},
    };
    engine::Random::setShared(&scripted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        spawner()._trafficRound = c.round;
        spawner()._trafficDifficulty = c.difficulty;
        EXPECT_FLOAT_EQ(spawner().GetCarsToMaxDifficulty(), c.full);
        // The call log runs on across cases, so it is emptied first; index 0 below is then this
        // case's draw.
        scripted.clearCalls();
        const float gap = spawner().DrawGap(spawner().GetUnitTrafficDifficulty(), c.rush);
        ASSERT_EQ(scripted.count("rangeF"), 1);
        EXPECT_FLOAT_EQ(static_cast<float>(scripted.calls()[0].args[0]), c.lo);
        EXPECT_FLOAT_EQ(static_cast<float>(scripted.calls()[0].args[1]), c.hi);
        // With nothing queued, the scripted range draw answers its lower bound. The rush row
        // records the same bounds as the first row, so the division by 1.5 comes after the draw:
        // 2.5 becomes about 1.67.
        EXPECT_FLOAT_EQ(gap, c.rush ? c.lo / 1.5f : c.lo);
    }
}

TEST_F(SpawnManagerTest, RouteTableForEachLaneSide) {
    struct Case {
        bool left;
        float draw;
        IndicatorState state;
        CardinalDirection target;
    };
    // From the South road, straight on is North, a left turn is West and a right turn is East. A
    // draw of 0 turns and 0.9 does not; the left lane can only turn left and the right lane only
    // right.
    const Case cases[] = {{true, 0.9f, IndicatorState::IS_NoIndicator, CardinalDirection::CD_North},
                          {true, 0.0f, IndicatorState::IS_LeftIndicator, CardinalDirection::CD_West},
                          {false, 0.9f, IndicatorState::IS_NoIndicator, CardinalDirection::CD_North},
                          {false, 0.0f, IndicatorState::IS_RightIndicator, CardinalDirection::CD_East}};
    engine::Random::setShared(&scripted);
    Zorvik_Road& south = road(CardinalDirection::CD_South);
    for (const Case& c : cases) {
        // One value is queued per case and used up by the single turn draw of the call below, so
        // the cases do not shift each other's draws.
        scripted.pushFloat(c.draw);
        IndicatorState state;
        Zorvik_Road* target = nullptr;
        TrackLINE* lane = spawner()._GetRandomTrackForLane(south, c.left, state, target, true);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(target, &road(c.target));
        // The chosen lane has to agree with the indicator and the target road, as a car given a
        // mixed set would signal one way and drive another.
        const bool turns = c.state != IndicatorState::IS_NoIndicator;
        EXPECT_EQ(lane, (c.left ? (turns ? south.lhs_left : south.lhs_straight)
                                : (turns ? south.rhs_right : south.rhs_straight))
                            .get());
    }
    // The draws made by the table are dropped, so the count below belongs to the last call alone.
    scripted.clearCalls();
    IndicatorState state;
    Zorvik_Road* target = nullptr;
    spawner()._GetRandomTrackForLane(south, true, state, target, false);
    EXPECT_EQ(scripted.count("value01"), 0) << "no turn draw when turns are off";
    EXPECT_EQ(state, IndicatorState::IS_NoIndicator);
}

TEST_F(SpawnManagerTest, EveryLaneFullSpawnsNothingAndStillDrawsTheNextGap) {
    // Four roads with two lanes each are filled up to the limit, which leaves the spawner no lane
    // to choose from.
    for (int d = 0; d < 4; ++d)
        for (bool left : {true, false})
            for (int i = 0; i < spawner().maxCarsPerLane; ++i)
                SpawnCar(static_cast<CardinalDirection>(d), left, 0.0f);
    const size_t before = registry().list.size();
    EXPECT_TRUE(spawner().LaneRules(false).empty());
    TickNow();
    EXPECT_EQ(registry().list.size(), before);
    // The target was set to -1 for the tick, so a value above 2 can only come from a new draw. A
    // blocked tick therefore waits a whole gap before trying again, not just until the next frame.
    EXPECT_GT(spawner()._spawnTargetTimer, 2.0f);
    EXPECT_EQ(spawner()._timeSinceLastSpawn, 0.0f);
}

TEST_F(SpawnManagerTest, AHeldEmergencyLaneGetsNoOrdinaryCars) {
    // Both fields count: the flag says that a lane is being held and the direction says whose.
    // Eight lanes less the two on the West road leave six.
    mode()._delayEmergencyLane = true;
    mode()._emergencyDirection = CardinalDirection::CD_West;
    const auto rules = spawner().LaneRules(false);
    EXPECT_EQ(rules.size(), 6u);
    for (const auto& r : rules) EXPECT_NE(r.Direction, CardinalDirection::CD_West);
    EXPECT_EQ(spawner().LaneRules(true).size(), 6u) << "a rush hour skips it too";
}

// One car a tick early in the first traffic rounds; up to two once the difficulty passes 3.
TEST_F(SpawnManagerTest, CarsPerTickGrowWithDifficulty) {
    engine::Random::setShared(&scripted);
    TickNow();
    EXPECT_EQ(Cars().size(), 1u);
    EXPECT_FLOAT_EQ(spawner().CurrentDifficulty(), 1.0f);
    // Each car spawned adds 1 to the difficulty. Starting from 4, a tick with two cars ends at 6,
    // and the living cars go from one to three.
    spawner()._trafficDifficulty = 4.0f;
    TickNow();
    EXPECT_EQ(Cars().size(), 3u);
    EXPECT_FLOAT_EQ(spawner().CurrentDifficulty(), 6.0f);
}

TEST_F(SpawnManagerTest, AfterAForcedSpawnOnlyTheFirstCarStandsFurtherIn) {
    engine::Random::setShared(&scripted);
    spawner()._trafficDifficulty = 4.0f;
    // A target of three seconds is set first, so the two cars after a single update show that the
    // forced spawn overrode it.
    spawner()._spawnTargetTimer = 3.0f;
    spawner().OnForceSpawnCar();
    spawner().UpdateSpawning();
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 2u) << "the tick fired at once";
    std::vector<float> times;
    for (Car* c : cars) times.push_back(NoseTime(*c, {0.0f, SpawnManager::kCloserSpawnTime}));
    // Sorting makes the check independent of the order in which the registry lists the cars.
    // Exactly one may stand closer, and a car at neither place would bring a -1 into the list.
    std::sort(times.begin(), times.end());
    EXPECT_EQ(times, (std::vector<float>{0.0f, SpawnManager::kCloserSpawnTime}));
    // The first car uses up the queued request, so later ticks start from the lane's beginning
    // again.
    EXPECT_EQ(spawner()._vehiclesQueuedToSpawnCloser, 0);
}

TEST_F(SpawnManagerTest, CarsTickedDuringTheStartStandAFewHundredthsIn) {
    mode().gameState = GameState::GS_START;
    TickNow();
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(NoseTime(*Cars()[0], {SpawnManager::kStartSpawnTime}), SpawnManager::kStartSpawnTime);
}

TEST_F(SpawnManagerTest, ARightTurnOfATemplateThatMayNotTurnRightGoesStraightOn) {
    // The flag is put on the templates, not on living cars, so the cars made from them below
    // already carry it when their route is chosen.
    for (auto* list : {&spawner()._allowedCarVariants})
        for (auto& templ : *list) driver(*templ)->disableRightTurn = true;
    engine::Random::setShared(&scripted);  // every turn draw is 0: every car turns
    spawner()._trafficDifficulty = 4.0f;
    for (int i = 0; i < 8; ++i) TickNow();
    int right = 0;
    for (Car* c : Cars()) {
        const Zorvik_InputController* d = driver(*c);
        const Zorvik_Road& own = *d->my_road;
        // Left turns are untouched by the flag, so with a turn draw of 0 these cars still take the
        // left-turning lane.
        if (d->left_lane) {
            EXPECT_EQ(d->_myTrack.get(), own.lhs_left.get());
            continue;
        }
        ++right;
        // Lane, target road and indicator must all fall back together; changing the lane alone
        // would leave a car signalling right and expecting the wrong road.
        EXPECT_EQ(d->_myTrack.get(), own.rhs_straight.get());
        EXPECT_EQ(d->target_road.get(), crossroad().GetOppositeRoadFromDirection(own.direction));
        EXPECT_EQ(c->lightIndicators->GetState(), IndicatorState::IS_NoIndicator);
    }
    // Without this count the loop would also pass if no car had been put on a right lane.
    EXPECT_GT(right, 0);
}

TEST_F(SpawnManagerTest, MostEmptyRoadTakesTheFirstOfTheFewest) {
    EXPECT_EQ(spawner().GetMostEmptyRoadDirection(), CardinalDirection::CD_North);
    const int counts[] = {2, 1, 1, 3};
    // No cars are spawned here: the lists are just lengthened with empty entries, so the choice
    // goes by list length. Indices 1 and 2 tie at one entry, and the lower of them, East, is the
    // answer.
    for (int d = 0; d < 4; ++d)
        road(static_cast<CardinalDirection>(d)).cars_on_road.resize(static_cast<size_t>(counts[d]));
    EXPECT_EQ(spawner().GetMostEmptyRoadDirection(), CardinalDirection::CD_East);
}

TEST_F(SpawnManagerTest, FirstCarOfARoundWaitsJustOutsideTheView) {
    OnboardingManager::Instance()->_isFirstGame = false;
    spawner().SpawnInitialCar();
    ASSERT_EQ(Cars().size(), 1u);
    Car* car = Cars()[0];
    // The walk from the lane's start (z -32) in steps of 4 first sees the view at z -16.
    EXPECT_NEAR(car->transform().position().z, -22.0f, 0.01f);
    // The expected z is 6 units short of -16, the first step in view. A viewport y below 0 lies
    // under the bottom edge of the screen.
    EXPECT_LT(engine::Camera::main()->worldToViewport(car->transform().position()).y, 0.0f);
    EXPECT_EQ(mode().Flow().TutorialCar(), car);
    EXPECT_EQ(driver(*car)->target_road.get(), &road(CardinalDirection::CD_North));
}

// Each tutorial car's lane runs through a score point of the road it must reach, so it can score.
TEST_F(SpawnManagerTest, TutorialCarsCanReachTheirTargetRoad) {
    for (int stage : {1, 2}) {
        spawner().SpawnTutorialCar(stage);
        Car* car = mode().Flow().TutorialCar();
        ASSERT_NE(car, nullptr);
        const Zorvik_InputController* d = driver(*car);
        EXPECT_TRUE(d->IsTutorialCar(stage));
        EXPECT_TRUE(d->IsPatienceDisabled());
        EXPECT_TRUE(
            log.has(engine::LogLevel::Info, "SpawnManager: Tutorial car spawned at (0.90, 0.00, -29.00)"));
        float nearest = 1e9f;
        // Sampling can only overstate the true distance, so a sample within the scoring range
        // proves that the lane really comes that close.
        for (float t = 0.0f; t <= 1.0f; t += 0.005f)
            for (const auto& p : {d->target_road->score_point, d->target_road->score_point_2})
                nearest = std::min(
                    nearest, FlatDistance(d->_myTrack->bezierSpline->GetPoint(t), p->transform().position()));
        EXPECT_LT(nearest, Zorvik_InputController::kScoreDistance) << "stage " << stage;
    }
}

// Cars destroyed behind the spawner's back stay in the road lists until the next emptying; nothing
// walks into them.
TEST_F(SpawnManagerTest, DestroyedCarsLeftInTheRoadListsAreSkipped) {
    Car* gone = SpawnCar(CardinalDirection::CD_North, true, 0.0f);
    // The car is destroyed directly, without the mode's removal, so its entry in the road list
    // stays behind and refers to nothing.
    engine::destroy(gone->object());
    ASSERT_EQ(road(CardinalDirection::CD_North).cars_on_road.size(), 1u);
    EXPECT_EQ(spawner().LaneRules(false).size(), 8u) << "a destroyed car takes no room";
    TickNow();
    mode().RemoveCarFromPlay(Cars().empty() ? nullptr : Cars()[0], true);
    // Ending the round and pressing play again is the path that empties the roads; it has to walk
    // over the dead entry on the way.
    mode().TriggerGameOver();
    frames(2);
    ASSERT_EQ(state(), GameState::GS_ENDING);
    mode().PlayWasPressed();
    EXPECT_EQ(state(), GameState::GS_START);
    EXPECT_TRUE(road(CardinalDirection::CD_North).cars_on_road.empty())
        << "dropped when the roads are emptied";
}

}  // namespace
