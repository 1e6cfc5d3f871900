// The round's score and its display, and the near-miss watch between crossing cars.
#include <gtest/gtest.h>

#include <any>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "engine/ui/UiText.h"
#include "progression/UI.h"
#include "round/InGameUI.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/support/RoundFixture.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using engine::Vec3;

namespace {

// Makes the scoring calls by hand instead of waiting for traffic. Cars are put at chosen points
// with their drivers forced into the crossing state, and moving one between two calls of
// UpdateNearMissCamera() makes a pair close in or part. Near misses are collected from
// NearMissEvent, so a test can tell the watch, seen through ShouldZoom(), from the reward.
class Scoring : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        EventManager::NearMissEvent.listen([this](const std::any& a) {
            const auto pair = std::any_cast<EventManager::CarPair>(a);
            misses.emplace_back(pair.car_a.get(), pair.car_b.get());
        });
    }
    // A car crossing the centre at a point, as if it had been released on its road.
    Car* Crossing(CardinalDirection from, const Vec3& at) {
        Car* car = SpawnCar(from, true, 0.0f);
        car->transform().setPosition(at);
        Zorvik_InputController* d = driver(*car);
        DriverTestAccess::can_move(*d) = true;
        DriverTestAccess::_crossingState(*d) = Zorvik_InputController::CrossingState::CS_CROSSING;
        return car;
    }
    std::string Display() const { return mode().gameUI->inGameUI->scoreText->text(); }

    std::vector<std::pair<Car*, Car*>> misses;
};

TEST_F(Scoring, TheDisplayShowsTheScoreRoundedHalfToEven) {
    // Each value is set one lower and then incremented, so the sum falls exactly on a half: -0.5 +
    // 1 is 0.5 and shows 0. Rounding halves up would show 1, 2, 3, 4 instead.
    const std::pair<float, const char*> cases[] = {{0.5f, "0"}, {1.5f, "2"}, {2.5f, "2"}, {3.5f, "4"}};
    for (const auto& [before, shown] : cases) {
        mode().Scoring().SetScore(before - 1.0f);
        mode().IncrementScore(1, nullptr);
        EXPECT_EQ(Display(), shown);
    }
}

TEST_F(Scoring, NothingIsAddedOutsidePlayOrAfterTheCrash) {
    mode().IncrementScore(1, nullptr);
    mode().TriggerGameOver();
    mode().IncrementScore(1, nullptr);
    EXPECT_EQ(mode().Scoring().Score(), 1.0f);
    frames(1);
    ASSERT_EQ(state(), GameState::GS_ENDING);
    mode().IncrementScore(1, nullptr);
    EXPECT_EQ(mode().Scoring().Score(), 1.0f);
}

TEST_F(Scoring, TwoCarsFromDifferentRoadsAreRewardedOnceWhenTheyPart) {
    Car* a = Crossing(CardinalDirection::CD_South, Vec3(0.0f, -0.3f, -1.5f));
    Car* b = Crossing(CardinalDirection::CD_West, Vec3(0.0f, -0.3f, 1.5f));
    mode().UpdateNearMissCamera();
    EXPECT_TRUE(mode().Scoring().ShouldZoom());
    EXPECT_FLOAT_EQ(mode().Scoring().MinimumDistance(), 3.0f);
    EXPECT_TRUE(misses.empty()) << "no reward while they close in";
    // The distance grows from 3.0 to 3.1, and this first growth after the minimum pays the reward.
    b->transform().setPosition(Vec3(0.0f, -0.3f, 1.6f));
    mode().UpdateNearMissCamera();
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0], std::make_pair(a, b));
    EXPECT_TRUE(driver(*a)->WasNearMissed() && driver(*b)->WasNearMissed());
    EXPECT_FALSE(mode().Scoring().ShouldZoom());
    // The pair closes to 2.0 and then parts to 4.5, which would pay a second time if the cars were
    // not already marked as near missed.
    b->transform().setPosition(Vec3(0.0f, -0.3f, 0.5f));
    mode().UpdateNearMissCamera();
    b->transform().setPosition(Vec3(0.0f, -0.3f, 3.0f));
    mode().UpdateNearMissCamera();
    EXPECT_EQ(misses.size(), 1u) << "each car takes part in one near miss";
}

TEST_F(Scoring, CarsOfOneRoadNeverMakeANearMiss) {
    // These two are about 2.69 apart, closer than the pair at 3.0 that is watched in the test
    // above, so it is the shared road that keeps them out.
    Crossing(CardinalDirection::CD_South, Vec3(0.9f, -0.3f, -1.0f));
    Crossing(CardinalDirection::CD_South, Vec3(-0.9f, -0.3f, 1.0f));
    mode().UpdateNearMissCamera();
    EXPECT_FALSE(mode().Scoring().ShouldZoom());
}

TEST_F(Scoring, TheClosestPairIsWatchedAndAVanishedCarEndsTheWatchUnrewarded) {
    Crossing(CardinalDirection::CD_South, Vec3(0.0f, -0.3f, -1.5f));
    Crossing(CardinalDirection::CD_West, Vec3(0.0f, -0.3f, 1.5f));
    // This car is 1.0 from the South car and 2.0 from the West car, while those two are 3.0 apart,
    // so the watch must settle on South and c.
    Car* c = Crossing(CardinalDirection::CD_East, Vec3(0.0f, -0.3f, -0.5f));
    mode().UpdateNearMissCamera();
    EXPECT_EQ(mode().Scoring().Second(), c);
    EXPECT_FLOAT_EQ(mode().Scoring().MinimumDistance(), 1.0f);
    // South and West remain, 3.0 apart, yet the call that finds c gone only ends the watch and
    // does not take up that pair.
    engine::destroy(c->object());
    mode().UpdateNearMissCamera();
    EXPECT_FALSE(mode().Scoring().ShouldZoom());
    EXPECT_TRUE(misses.empty());
}

}  // namespace
