// Every job kind of the library: the hub event it counts and the test an event must pass.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "core/LocMaster.h"
#include "progression/HubEvents.h"
#include "progression/Job.h"
#include "progression/JobKind.h"
#include "tests/progression/ProgressionFixture.h"

using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;

namespace {

// Each value names a payload that Payload() builds. A single car name becomes one handle, a double
// name an ordered pair, so BusTaxi and TaxiBus hold the same two cars in opposite order.
enum class Data { None, Bus, EmergencyBus, Taxi, BusTaxi, TaxiBus, BusBus, Number5 };

// One row means: make a fresh job of this kind, raise the event once with this data in this state,
// then look at the progress.
struct Case {
    const char* kind;
    const char* event;
    Data data;
    GameState state;
    // True expects a progress of exactly 1, also on the Number5 rows. The number in the payload is
    // therefore not the amount added: one event counts once.
    bool counts;
};

// The kinds with car kinds are made with A = bus and B = taxi.
const Case kCases[] = {
    {"TapCarJob", "TapCarFirstTimeEvent", Data::None, GameState::GS_IDLE, true},
    {"TapCarJob", "TapCarEvent", Data::None, GameState::GS_IDLE, false},
    {"TapSpecificCarTypeJob", "TapCarFirstTimeEvent", Data::Bus, GameState::GS_PLAYING, true},
    {"TapSpecificCarTypeJob", "TapCarFirstTimeEvent", Data::EmergencyBus, GameState::GS_PLAYING, false},
    {"TapSpecificCarTypeJob", "TapCarFirstTimeEvent", Data::Taxi, GameState::GS_PLAYING, false},
    {"TapSpecificCarTypeJob", "TapCarFirstTimeEvent", Data::None, GameState::GS_PLAYING, false},
    {"ScoreSpecificCarTypeJob", "ScoreIncreaseEvent", Data::Bus, GameState::GS_PLAYING, true},
    {"ScoreSpecificCarTypeJob", "ScoreIncreaseEvent", Data::EmergencyBus, GameState::GS_PLAYING, false},
    {"StopCarJob", "StopCarFirstTimeEvent", Data::None, GameState::GS_PLAYING, true},
    {"StopSpecificCarTypeJob", "StopCarFirstTimeEvent", Data::EmergencyBus, GameState::GS_PLAYING, true},
    {"StopSpecificCarTypeJob", "StopCarFirstTimeEvent", Data::Taxi, GameState::GS_PLAYING, false},
    {"NearMissJob", "NearMissEvent", Data::BusTaxi, GameState::GS_PLAYING, true},
    {"CrashSpecificCarTypeJob", "CarCrashEvent", Data::BusTaxi, GameState::GS_PLAYING, true},
    {"CrashSpecificCarTypeJob", "CarCrashEvent", Data::TaxiBus, GameState::GS_PLAYING, true},
    {"CrashSpecificCarTypeJob", "CarCrashEvent", Data::BusBus, GameState::GS_PLAYING, false},
    {"InGameCoinCollectJob", "CoinCollectEvent", Data::Number5, GameState::GS_PLAYING, true},
    {"InGameCoinCollectJob", "CoinCollectEvent", Data::Number5, GameState::GS_ENDING, false},
    {"InGameCrashCountJob", "CarCrashEvent", Data::BusBus, GameState::GS_ENDING, true},
    {"InGameCrashCountJob", "CarCrashEvent", Data::BusBus, GameState::GS_PLAYING, false},
    {"TapParcelJob", "BoxCollectEvent", Data::Number5, GameState::GS_IDLE, true},
    {"TapFoodJob", "FoodCollectEvent", Data::None, GameState::GS_IDLE, true},
    {"ChangeOutfitJob", "ChangeOutfitEvent", Data::None, GameState::GS_IDLE, true},
    {"TakePolaroidJob", "TakePolaroidEvent", Data::None, GameState::GS_IDLE, true},
    {"TriggerMusicModeJob", "TriggerTimeoutEvent", Data::None, GameState::GS_PLAYING, true},
    {"TriggerMusicModeJob", "TriggerTimeoutEvent", Data::None, GameState::GS_START, false},
    {"CarCrashJob", "CarCrashEvent", Data::BusBus, GameState::GS_PLAYING, true},
    {"CarCrashJob", "CarCrashEvent", Data::BusBus, GameState::GS_IDLE, false},
    {"CollectBoxesJob", "BoxCollectEvent", Data::None, GameState::GS_PLAYING, true},
    {"CollectBoxesJob", "BoxCollectEvent", Data::None, GameState::GS_ENDING, false},
    {"CoinCollectJob", "CoinCollectEvent", Data::Number5, GameState::GS_IDLE, true},
    {"CumulativeScoreJob", "ScoreIncreaseEvent", Data::Taxi, GameState::GS_PLAYING, true},
    {"ScoreJob", "ScoreIncreaseEvent", Data::Taxi, GameState::GS_PLAYING, true},
    {"ScoreTaxiJob", "ScoreIncreaseEvent", Data::Taxi, GameState::GS_PLAYING, true},
    {"ScoreTaxiJob", "ScoreIncreaseEvent", Data::Bus, GameState::GS_PLAYING, false},
    {"RedCarsPassed", "ScoreIncreaseEvent", Data::Taxi, GameState::GS_PLAYING, false},
    {"FoodCollectJob", "FoodCollectEvent", Data::None, GameState::GS_ENDING, true},
    {"SurviveHazardJob", "SurvivedHazardEvent", Data::None, GameState::GS_PLAYING, true},
    {"SurviveHazardJob", "SurvivedHazardEvent", Data::None, GameState::GS_ENDING, false},
    {"ThumbsUpJob", "ThumbsUpEvent", Data::None, GameState::GS_PLAYING, true},
    {"ThumbsUpJob", "ThumbsUpEvent", Data::None, GameState::GS_IDLE, false},
    {"TotalGamesJob", "GameCompleteEvent", Data::Number5, GameState::GS_ENDING, true},
    {"WhistleJob", "WhistleEvent", Data::None, GameState::GS_PLAYING, true},
    {"WhistleJob", "WhistleEvent", Data::None, GameState::GS_START, false},
};

class JobKindCounting : public test::ProgressionFixture {
  protected:
    // The returning player is stored before the launch, because a launch without one draws the
    // onboarding jobs instead of the daily ones.
    void SetUp() override {
        StoreReturningPlayer();
        Launch();
        kinds = JobKinds::Load();
        bus = SpawnCar(BriskoTools::CardinalDirection::CD_North, true, 0.15f, VehicleTypeFlag::VTF_Bus);
        emergencyBus =
            SpawnCar(BriskoTools::CardinalDirection::CD_East, true, 0.15f, VehicleTypeFlag::VTF_Bus);
        // Both buses carry VTF_Bus and differ only in this flag, so the EmergencyBus rows test the
        // flag alone. Tapping or scoring such a bus must not count for the bus kinds, while
        // stopping it must.
        driver(*emergencyBus)->_isEmergency = true;
        taxi = SpawnCar(BriskoTools::CardinalDirection::CD_South, true, 0.15f, VehicleTypeFlag::VTF_Taxi);
    }
    // The handles and pairs are made from the cars that SetUp spawned, so this gives real cars
    // only once SetUp has run.
    std::any Payload(Data d) const {
        switch (d) {
            case Data::None:
                // An any that holds nothing. A kind that needs a car has to reject it without
                // failing, as the TapSpecificCarTypeJob row with Data::None expects.
                return {};
            case Data::Bus:
                return std::any(EventManager::CarHandle(bus));
            case Data::EmergencyBus:
                return std::any(EventManager::CarHandle(emergencyBus));
            case Data::Taxi:
                return std::any(EventManager::CarHandle(taxi));
            case Data::BusTaxi:
                return std::any(EventManager::CarPair(bus, taxi));
            case Data::TaxiBus:
                return std::any(EventManager::CarPair(taxi, bus));
            case Data::BusBus:
                // Two different cars of the same car kind. With A = bus and B = taxi neither order
                // of this pair matches, so CrashSpecificCarTypeJob must stay at 0, while
                // CarCrashJob counts it during play.
                return std::any(EventManager::CarPair(bus, emergencyBus));
            case Data::Number5:
                // std::any gives its value back only for the exact type it holds, so the cast
                // spells out the type a listener has to ask for.
                return std::any(static_cast<int32_t>(5));
        }
        // Reached only by a value outside the enumerators above; it keeps every path returning
        // something.
        return {};
    }
    // Holds the table for the whole test, so that references into kinds->kinds stay valid while
    // the tests walk over it.
    std::shared_ptr<const JobKinds> kinds;
    Car *bus = nullptr, *emergencyBus = nullptr, *taxi = nullptr;
};

TEST_F(JobKindCounting, EachKindCountsItsEventOncePerEventAndOnlyWhenItsTestPasses) {
    // The rows of kCases name 26 different kinds. A kind added to the library stops the test here,
    // as a reminder that it needs a row as well as a new number.
    ASSERT_EQ(kinds->kinds.size(), 26u) << "the library's kinds";
    for (const Case& c : kCases) {
        const JobKind* kind = kinds->Find(c.kind);
        // Fatal, since the next lines read through the pointer. A misspelt kind ends the whole
        // test, and the rows after it do not run.
        ASSERT_NE(kind, nullptr) << c.kind;
        // A kind that fixes its car kind keeps it.
        const VehicleTypeFlag a =
            kind->vehicle == VehicleTypeFlag::VTF_None ? VehicleTypeFlag::VTF_Bus : kind->vehicle;
        // With a target of 10 one event can never complete the job, so the check below sees plain
        // counting. ScoreTaxiJob shows why a is chosen above: its Taxi row counts and its Bus row
        // does not, which it could not do if it were handed the bus.
        Job job(*kind, 10, 30, kind->text, a, VehicleTypeFlag::VTF_Taxi);
        // The job hears nothing until it is activated, so this has to come before the event is
        // raised.
        job.ActivateCallbacks();
        // Set for each row before the raise, because several kinds test the state as the event
        // arrives: CoinCollectEvent counts for InGameCoinCollectJob in GS_PLAYING but not in
        // GS_ENDING.
        SetStateQuietly(c.state);
        EventManager::Raise(*HubEvents::Find(c.event), Payload(c.data));
        EXPECT_EQ(job.GetCurrentProgress(), c.counts ? 1 : 0) << c.kind << " on " << c.event;
    }
}

TEST_F(JobKindCounting, EveryKindHasADescriptionInTheTable) {
    // Not fatal, so one run reports every kind that lacks a text, each with its name and key.
    for (const JobKind& k : kinds->kinds)
        EXPECT_TRUE(LocMaster::HasIdentifier(k.text)) << k.name << " " << k.text;
}

TEST_F(JobKindCounting, CompletionTextsOverridesAndPaymentRunOnce) {
    const JobKind& parcel = *kinds->Find("TapParcelJob");
    Job job(parcel, 10, 30, "JOBS_16");
    // The launched game may have listeners of its own on this event, so the checks compare with
    // this count instead of with 0.
    const std::size_t others = EventManager::BoxCollectEvent.listenerCount();
    job.ActivateCallbacks();
    job.ActivateCallbacks();
    EXPECT_EQ(EventManager::BoxCollectEvent.listenerCount(), others + 1)
        << "activating twice subscribes once";
    // An open parcel job claims the event only when asked with true, and it never claims the
    // timer.
    EXPECT_TRUE(job.OverridesEvent(true));
    EXPECT_FALSE(job.OverridesEvent(false));
    EXPECT_FALSE(job.OverridesTimer(true));
    // The second argument is how often the event is raised, so seven raises give the (7/10) looked
    // for below.
    Raise(EventManager::BoxCollectEvent, 7);
    const std::string english = job.GetProgressString();
    EXPECT_NE(english.find("(7/10)"), std::string::npos) << english;
    // Five more would make 12; the progress has to stop at the target of 10.
    Raise(EventManager::BoxCollectEvent, 5);
    EXPECT_TRUE(job.IsComplete());
    EXPECT_EQ(job.GetCurrentProgress(), 10) << "never above the target";
    const int before = jobs().GetTotalJobsCompleted();
    job.SetRewarded();
    // The second call must change nothing, so the total grows by one and not by two.
    job.SetRewarded();
    EXPECT_EQ(jobs().GetTotalJobsCompleted(), before + 1);
    // One call brings the count back to where it began, although the job was activated twice.
    job.DeactivateCallbacks();
    EXPECT_EQ(EventManager::BoxCollectEvent.listenerCount(), others);
}

TEST_F(JobKindCounting, TheLeftToDoNumberReadsTheTargetOnceComplete) {
    // Replaces the game's texts with a tiny table, so the expected strings depend on this line
    // alone. The empty second column is the NOTE.
    LocMaster::Init("KEY,NOTE,EN\nTITLE,,Title\nLANG,,en\nJOB_LEFT,,<n1> of <n2>: <n3> to go\n");
    LocMaster::SetLanguage("en");
    Job job(*kinds->Find("TapCarJob"), 10, 30, "JOB_LEFT");
    job.ActivateCallbacks();
    Raise(EventManager::TapCarFirstTimeEvent, 7);
    // The three numbers are the progress 7, the target 10 and what is left, 10 - 7 = 3.
    EXPECT_EQ(job.GetProgressString(), "7 of 10: 3 to go");
    Raise(EventManager::TapCarFirstTimeEvent, 3);
    // Subtracting would give 0 here, but a complete job reads its target in the third place, hence
    // "10 to go".
    EXPECT_EQ(job.GetProgressString(), "10 of 10: 10 to go");
}

TEST_F(JobKindCounting, PerRoundProgressClearsAtTheNextStateChangeButNotOnceComplete) {
    const JobKind& coins = *kinds->Find("InGameCoinCollectJob");
    // Same kind and same events; only the targets differ, so one job is still open and the other
    // complete when the state changes.
    Job open(coins, 10, 30, "JOBS_26"), done(coins, 1, 30, "JOBS_26");
    open.ActivateCallbacks();
    done.ActivateCallbacks();
    SetStateQuietly(GameState::GS_PLAYING);
    // Nine events leave the first job at 9, one short of its target. The second is complete after
    // the first event and stays at 1 through the other eight.
    Raise(EventManager::CoinCollectEvent, 9, std::any(static_cast<int32_t>(1)));
    // Both jobs belong to the test and not to the day's draw, so it passes the state change on by
    // hand.
    open.OnGameStateChange(GameState::GS_ENDING, GameState::GS_START);
    done.OnGameStateChange(GameState::GS_ENDING, GameState::GS_START);
    EXPECT_EQ(open.GetCurrentProgress(), 0);
    EXPECT_TRUE(done.IsComplete());
    EXPECT_EQ(done.GetCurrentProgress(), 1);
}

}  // namespace
