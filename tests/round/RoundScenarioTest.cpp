// Whole rounds on the real game scene, played with injected taps.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/math/FloatText.h"
#include "engine/ui/UiText.h"
#include "progression/UI.h"
#include "round/GameOverCounter.h"
#include "round/InGameUI.h"
#include "core/TutorialTapIndicator.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/crossroad/TrackLINE.h"

using BriskoTools::GameState;
using engine::Vec3;

namespace {

// Every scoring report and near miss of a round, with the facts needed to judge them.
struct RoundLog {
    struct Score {
        int carId;
        // Distance to the nearer of the target road's two score points, taken at the moment of the
        // report.
        float distanceToTarget;
    };
    std::vector<Score> scores;
    // Object ids of the two cars. Ids are stored instead of pointers, so the log can be read after
    // the cars are gone.
    std::vector<std::pair<int, int>> nearMisses;
    // Both kinds of event in the order they came, each with its frame number, so that two runs can
    // be compared frame for frame.
    std::vector<std::string> timeline;
};

class RoundScenario : public test::RoundFixture {
  protected:
    void SetUp() override {
        // The handlers capture this fixture and the events are static, so each token must be
        // removed in TearDown. Otherwise an event raised later would call into a destroyed object.
        // Listening starts before the tests call Build, so a round's first events are not missed.
        scoreToken = EventManager::ScoreIncreaseEvent.listen([this](const std::any& a) { OnScore(a); });
        missToken = EventManager::NearMissEvent.listen([this](const std::any& a) { OnNearMiss(a); });
    }
    void TearDown() override {
        EventManager::ScoreIncreaseEvent.remove(scoreToken);
        EventManager::NearMissEvent.remove(missToken);
    }

    void OnScore(const std::any& a) {
        // any_cast throws if the event carries another type, so a changed payload fails the test
        // instead of being misread.
        const Car* car = std::any_cast<EventManager::CarHandle>(a).get();
        const Zorvik_Road* target = driver(*car)->target_road.get();
        float best = 1e9f;
        // A road can be scored at either of two points, so the smaller distance is the one that is
        // held against the limit.
        for (const auto& p : {target->score_point, target->score_point_2})
            best = std::min(best,
                            engine::math::distance(car->transform().position(), p->transform().position()));
        log.scores.push_back({car->object().id(), best});
        log.timeline.push_back("score " + std::to_string(engine::Time::frameCount()));
    }
    void OnNearMiss(const std::any& a) {
        const auto pair = std::any_cast<EventManager::CarPair>(a);
        log.nearMisses.emplace_back(pair.car_a->object().id(), pair.car_b->object().id());
        log.timeline.push_back("near miss " + std::to_string(engine::Time::frameCount()));
    }

    // Taps the longest-waiting car every 0.7 s until the round ends or the time runs out.
    void PlayUntilCrash(double seconds) {
        double sinceTap = 0.0;
        RunUntil(
            [&] {
                // The condition is taken to run once per frame, which makes each call 1/64 s. 44
                // calls give 0.6875 and 45 give 0.703, so a tap comes every 45 frames.
                sinceTap += 1.0 / 64.0;
                // The state is checked before the tap, so a round that has just ended gets no
                // further input.
                if (state() != GameState::GS_PLAYING) return true;
                if (sinceTap >= 0.7) {
                    if (Car* car = WaitingCar()) tapCar(*car);
                    // The count restarts even when no car was waiting. The next attempt is then
                    // another 0.7 s away, not in the next frame.
                    sinceTap = 0.0;
                }
                return false;
            },
            seconds);
    }

    RoundLog log;
    engine::StaticEvent<const std::any&>::Token scoreToken{}, missToken{};
};

TEST_F(RoundScenario, IdleStartsOnAClickAndPlaysOnTheFirstTapOfALiveCar) {
    Build();
    EXPECT_EQ(state(), GameState::GS_IDLE);
    EXPECT_TRUE(registry().list.empty());
    clickPlay();
    ASSERT_EQ(state(), GameState::GS_START);
    ASSERT_EQ(registry().list.size(), 1u) << "the first car waits on the South road";
    Car* first = mode().Flow().TutorialCar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(driver(*first)->my_road.get(), &road(BriskoTools::CardinalDirection::CD_South));
    frames(60);
    EXPECT_EQ(state(), GameState::GS_START) << "without a tap the round does not begin";
    // The touch is injected by hand so that its two frames can be told apart: the first releases
    // the car, and the second moves the round from start to playing.
    engine::Input::injectTouch(0, engine::TouchPhase::Began, screenOf(first->transform().position()));
    frames(1);
    EXPECT_EQ(state(), GameState::GS_START) << "the tap takes effect in the following frame";
    EXPECT_TRUE(driver(*first)->IsReleased());
    frames(1);
    EXPECT_EQ(state(), GameState::GS_PLAYING);
}

TEST_F(RoundScenario, ReleasedCarsScoreOnceNearTheirTargetAndNearMissesCountOncePerCar) {
    // A seed whose round has near misses as well as scores.
    Build(false, 10);
    StartRound();
    // The helper does not say whether it stopped for a crash or for the time limit, so the state
    // is checked afterwards.
    PlayUntilCrash(90.0);
    EXPECT_EQ(state(), GameState::GS_ENDING) << "the round ends in a crash";
    EXPECT_GE(log.nearMisses.size(), 1u);
    ASSERT_GE(log.scores.size(), 5u) << "a round of released cars scores";
    std::set<int> scored;
    for (const auto& s : log.scores) {
        EXPECT_LT(s.distanceToTarget, Zorvik_InputController::kScoreDistance);
        // insert reports false for an id that is already in the set, which is how a second score
        // by the same car is caught.
        EXPECT_TRUE(scored.insert(s.carId).second) << "car " << s.carId << " scored twice";
    }
    // Each report is worth one point, so the score equals the number of log entries.
    EXPECT_EQ(mode().GetScore(), static_cast<int>(log.scores.size()));
    std::set<int> missed;
    for (const auto& [a, b] : log.nearMisses) {
        EXPECT_NE(a, b);
        // Both cars of a pair go into one set, so a car is caught as a repeat whichever side of
        // the pair it was on before.
        EXPECT_TRUE(missed.insert(a).second && missed.insert(b).second)
            << "a car took part in two near misses";
    }
}

// A new player's first round: three scripted cars, each tapped when it waits, before any traffic.
TEST_F(RoundScenario, TutorialTakesThreeCarsThenTrafficStarts) {
    Build(true);
    StartRound();
    ASSERT_TRUE(mode().IsMidTutorial());
    std::vector<int> spawnedDuringTutorial;
    // StartRound has already tapped the first car, which is how the round got going. The loop
    // handles the two that follow, and together they give the three scores expected below.
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return mode().Flow().TutorialStage() == stage; }, 20.0)) << "stage " << stage;
        Car* car = mode().Flow().TutorialCar();
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(driver(*car)->IsTutorialCar(stage));
        if (stage == 1) {
            // It turns left, onto the road on the South road's left: West, where its lane ends.
            EXPECT_EQ(driver(*car)->target_road.get(), &road(BriskoTools::CardinalDirection::CD_West));
            EXPECT_EQ(driver(*car)->_myTrack.get(),
                      road(BriskoTools::CardinalDirection::CD_South).lhs_left.get());
        }
        // Stages begin before their car has reached the line, so the test waits until the car that
        // can be tapped is the stage's own.
        ASSERT_TRUE(RunUntil([&] { return WaitingCar() == car; }, 20.0))
            << "the stage car waits to be tapped";
        frames(1);
        // Stage 1 points at the waiting car; stage 2 at the driving car, which the player may stop.
        EXPECT_EQ(mode().gameUI->TapIndicator()->IsEnabled(), stage == 1);
        tapCar(*car);
        EXPECT_TRUE(driver(*car)->IsReleased());
        EXPECT_EQ(mode().gameUI->TapIndicator()->IsEnabled(), stage == 2);
        // The list is counted right after each tap. Ordinary traffic mixed in with the scripted
        // cars would push it above three.
        spawnedDuringTutorial.push_back(static_cast<int>(registry().list.size()));
    }
    ASSERT_TRUE(RunUntil([&] { return !mode().IsMidTutorial(); }, 20.0))
        << "the third score ends the tutorial";
    EXPECT_EQ(mode().GetScore(), 3);
    for (int n : spawnedDuringTutorial) EXPECT_LE(n, 3) << "no ordinary traffic while the tutorial runs";
    EXPECT_TRUE(log.scores.size() == 3u);
    // The size is noted once the tutorial is over, so growth beyond it means that a new car was
    // spawned.
    const size_t before = registry().list.size();
    EXPECT_TRUE(RunUntil([&] { return registry().list.size() > before; }, 4.0)) << "traffic starts";
}

TEST_F(RoundScenario, SignificantCrashEndsTheRoundOnTheNextFrame) {
    Build();
    StartRound();
    Car* car = nullptr;
    // The condition also stores the car it finds, and the rest of the test works with that one.
    ASSERT_TRUE(RunUntil([&] { return (car = WaitingCar()) != nullptr; }, 20.0));
    Car* other = nullptr;
    for (const auto& e : registry().list)
        if (e.get() && e.get() != car) other = e.get();
    ASSERT_NE(other, nullptr);
    // The crash is put together by hand and needs no real collision: two live cars, a relative
    // speed of 30 along x and one contact point at the first car.
    engine::Contact hit;
    hit.thisBody = car->rigidbody;
    hit.otherBody = other->rigidbody;
    hit.otherObject = other->object();
    hit.otherBodyObject = other->object();
    hit.otherLayer = other->object().layer();
    hit.otherVelocity = hit.relativeVelocity = Vec3(30.0f, 0.0f, 0.0f);
    hit.points.push_back({car->transform().position(), Vec3(-1, 0, 0), -0.01f});
    // The contact is handed to one of the two cars only. The end condition holds at once, but the
    // state is still playing until the next frame looks at it.
    car->collision->onContactBegin(hit);
    EXPECT_TRUE(mode().GameOver().EndCondition());
    EXPECT_EQ(state(), GameState::GS_PLAYING);
    frames(1);
    EXPECT_EQ(state(), GameState::GS_ENDING);
}

// The ending stores the score rounded half to even: best only when the float score beats it. Best
// and total are 64-bit, and the total saturates instead of wrapping.
TEST_F(RoundScenario, EndingRoundsHalfToEvenAndStoresBestAndTotal) {
    struct Case {
        float score;
        std::int64_t bestBefore, totalBefore;
        int rounded;
        std::int64_t bestAfter, totalAfter;
        bool newBest;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // 2.5 gives 2 and 3.5 gives 4. 10.5 beats a best of 10 and counts as new although it is stored
    // as 10, and the total becomes 30 + 10 = 40. 2147483640 + 20 no longer fits in 32 bits. kMax -
    // 5 + 20 would overflow and stays at kMax.
    const Case cases[] = {
        {2.5f, 0, 0, 2, 2, 2, true},
        {3.5f, 0, 10, 4, 4, 14, true},
        {0.5f, 0, 0, 0, 0, 0, true},
        {10.5f, 10, 30, 10, 10, 40, true},
        {7.0f, 9, 5, 7, 9, 12, false},
        {20.0f, 5000000000, 2147483640, 20, 5000000000, 2147483660, false},
        {20.0f, 9, kMax - 5, 20, 20, kMax, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::floatText(c.score));
        // Each case gets its own world, and the old best and total are stored before Build, so the
        // scene starts out with them.
        FreshWorld();
        engine::Prefs::store().setInt64("Zrv_BestScore", c.bestBefore);
        engine::Prefs::store().setInt64("Zrv_TotalScore", c.totalBefore);
        Build();
        StartRound();
        mode().Scoring().SetScore(c.score);
        mode().TriggerGameOver();
        frames(1);
        ASSERT_EQ(state(), GameState::GS_ENDING);
        // The fallback of -1 tells a key that was never written from a stored 0, which is what the
        // 0.5 case expects.
        EXPECT_EQ(SaveManager::GetInt64("Zrv_BestScore", -1), c.bestAfter);
        EXPECT_EQ(SaveManager::GetInt64("Zrv_TotalScore", -1), c.totalAfter);
        const auto* scoreEvent = analytics->last("Round_Score");
        ASSERT_NE(scoreEvent, nullptr);
        EXPECT_EQ(std::get<int>(scoreEvent->params.at(0).second), c.rounded);
        // Exactly one event of each kind: a game over handled twice would show here even if the
        // stored values happened to be right.
        EXPECT_EQ(analytics->count("Round_Length"), 1);
        EXPECT_EQ(analytics->count("Round_Amount"), 1);
        // The card shows once the slow motion is over, with the new-best flag.
        ASSERT_TRUE(RunUntil([&] { return mode().gameUI->inGameUI->GameOverShown(); }, 5.0));
        const std::string text = engine::Scene::findFirst<InGameUI>()->gameOver->BestLine();
        EXPECT_EQ(text == LocMaster::GetText("UI_NEW_BEST"), c.newBest) << text;
    }
}

TEST_F(RoundScenario, GameOverSlowsTimeForRealSecondsAndStaysEndingUntilThePlayButton) {
    Build();
    StartRound();
    // The step is noted before the slow motion begins, because it has to come back to exactly this
    // value.
    const float normalStep = engine::Time::fixedStep();
    mode().TriggerGameOver();
    frames(1);
    ASSERT_EQ(state(), GameState::GS_ENDING);
    // The slow motion silences what played before the crash, not the crash itself.
    int crashSounds = 0;
    // Searching by name leaves out the sounds that are meant to be silenced. The count afterwards
    // makes sure that the loop has found a crash sound at all.
    for (const engine::SoundPlayer* p : engine::Scene::findAll<engine::SoundPlayer>()) {
        if (p->object().name() != "TempAudio (Crash)") continue;
        ++crashSounds;
        EXPECT_FALSE(p->mute());
    }
    EXPECT_EQ(crashSounds, 1);
    // Time sinks towards 5 % (the physics step with it) and holds for 1.66 real seconds.
    frames(96);
    EXPECT_NEAR(engine::Time::scale(), GameMode_Zorvik::kSlowMotionScale, 0.001f);
    EXPECT_NEAR(engine::Time::fixedStep(), normalStep * GameMode_Zorvik::kSlowMotionScale, 0.00001f);
    EXPECT_FALSE(mode().gameUI->inGameUI->GameOverShown());
    frames(12);
    EXPECT_TRUE(mode().gameUI->inGameUI->GameOverShown());
    // 0.3 real seconds back to normal, then exactly the old values.
    frames(24);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedStep(), normalStep);
    // A full minute gives the pile-up time to reach its limit and shows that the ending does not
    // run out by itself.
    frames(64 * 60);
    EXPECT_EQ(state(), GameState::GS_ENDING) << "the ending waits for Play";
    EXPECT_EQ(spawner()._vehiclesSpawnedDuringGameOver, SpawnManager::MAX_VEHICLES_SPAWNED_DURING_GAMEOVER)
        << "the pile-up takes ten more cars, no more";
    clickPlay();
    EXPECT_EQ(state(), GameState::GS_START);
    EXPECT_EQ(registry().list.size(), 1u) << "the pile-up is cleared for the new first car";
}

// Two runs with the same seeds and taps give the same round, frame for frame.
TEST_F(RoundScenario, SameSeedGivesTheSameRound) {
    std::vector<std::string> runs[2];
    for (auto& timeline : runs) {
        FreshWorld();
        // The log belongs to the fixture, so without this the second timeline would begin with the
        // events of the first.
        log = RoundLog();
        SetUp();
        Build(false, 1234);
        StartRound();
        PlayUntilCrash(60.0);
        // The closing entry adds the final state and score, so runs with the same events but a
        // different end do not compare as equal.
        log.timeline.push_back("end " + std::string(BriskoTools::ToString(state())) + " score " +
                               std::to_string(mode().GetScore()));
        timeline = log.timeline;
    }
    // One entry is the closing line, so at least three events are required. Two rounds in which
    // nothing happened would otherwise pass as equal.
    EXPECT_GE(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
