// Achievement missions: every kind, per session and cumulative; the costume they unlock; storing on
// change, the recorded outfits across a restart, and the game service's report with its retry.
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedGameServices.h"
#include "progression/AchievementMissionManager.h"
#include "progression/HubEvents.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/support/DriverTestAccess.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;
using K = Mission::Kind;

namespace {

// The tests drive achievement missions by raising the game's events and reading the progress that
// comes back. SetUp stores a player past onboarding and launches the whole scene. After that a
// test either builds a private mission with Make or looks up one of the game's own missions
// through Of. Stored keys have to be written before a launch to be loaded by it, and a second
// Launch inside a test plays the restart: a new world on the same stored preferences. Tests about
// the game service also run a few frames before they read what it holds.
class Missions : public test::ProgressionFixture {
  protected:
    void SetUp() override {
        StoreReturningPlayer();
        Launch();
    }
    Car* Spawn(VehicleTypeFlag kind,
               BriskoTools::CardinalDirection d = BriskoTools::CardinalDirection::CD_North,
               bool left = true) {
        return SpawnCar(d, left, 0.15f, kind);
    }
    static std::unique_ptr<Mission> Make(K kind, int target, MissionParams p = {},
                                         MissionType type = MissionType::CUMULATIVE) {
        auto m = std::make_unique<Mission>(kind, type, target, "UNLOCK_TOILET", p);
        // The callbacks are activated here so that raised events reach the mission, which makes
        // every mission from Make ready to count. It works beside the game's own missions, which
        // hear the same events.
        m->ActivateCallbacks();
        return m;
    }
    static AchievementMission& Of(CostumeFlag flag) {
        // The lookup gives nullptr for a costume without a mission, and the result is dereferenced
        // unchecked, so call this only with a costume that has one.
        return *AchievementMissionManager::GetAchievementMissionFromFlag(flag);
    }
    // Reads the progress the local service has stored for an achievement, on a scale where 10000
    // is 100 %. A missing entry reads as -1, so it also counts as less than 10000.
    static int ServiceProgress(const std::string& id) {
        return engine::Prefs::store().getInt(std::string(engine::LocalGameServices::achievementPrefix) + id,
                                             -1);
    }
};

// The plain counters: one event each, +1 whatever it carries.
TEST_F(Missions, CountingKindsAddOnePerEvent) {
    struct Case {
        K kind;
        EventManager::JobEvent* event;
    };
    // The events are held by pointer, so Raise acts on the real shared event that the mission
    // listens to, not on a copy.
    const Case cases[] = {{K::Mission_ClearCar, &EventManager::ScoreIncreaseEvent},
                          {K::Mission_CollectEgg, &EventManager::EggCollectEvent},
                          {K::Mission_CollectParcel, &EventManager::BoxCollectEvent},
                          {K::Mission_CollectFood, &EventManager::FoodCollectEvent},
                          {K::Mission_CollectReindeerGift, &EventManager::ReindeerGiftCollectEvent}};
    for (const Case& c : cases) {
        auto m = Make(c.kind, 2);
        // The payload of 5 is a decoy: a mission that added the carried number would show 5 here
        // instead of 1.
        Raise(*c.event, 1, std::any(static_cast<int32_t>(5)));
        EXPECT_EQ(m->GetProgress(), 1) << Mission::EventOf(c.kind);
        Raise(*c.event);
        EXPECT_TRUE(m->IsComplete());
        // The target of 2 was reached by the second event, so this third one must leave progress
        // at 2.
        Raise(*c.event);
        EXPECT_EQ(m->GetProgress(), 2) << "a complete mission counts no more";
    }
}

TEST_F(Missions, CarKindsCountOnlyTheirKind) {
    Car* bus = Spawn(VehicleTypeFlag::VTF_Bus);
    Car* taxi = Spawn(VehicleTypeFlag::VTF_Taxi, BriskoTools::CardinalDirection::CD_East);
    auto stop = Make(K::Mission_StopSpecificCarType, 5, {VehicleTypeFlag::VTF_Taxi});
    auto tap = Make(K::Mission_TapSpecificCarMission, 5, {VehicleTypeFlag::VTF_Bus});
    // Each event is raised once for the taxi and once for the bus, so a mission that ignored the
    // kind would show 2.
    Raise(EventManager::StopCarFirstTimeEvent, 1, std::any(EventManager::CarHandle(taxi)));
    Raise(EventManager::StopCarFirstTimeEvent, 1, std::any(EventManager::CarHandle(bus)));
    Raise(EventManager::TapCarFirstTimeEvent, 1, std::any(EventManager::CarHandle(bus)));
    Raise(EventManager::TapCarFirstTimeEvent, 1, std::any(EventManager::CarHandle(taxi)));
    // A tap that carries no car has to be survived and ignored: the payload is empty, and progress
    // stays at 1.
    Raise(EventManager::TapCarFirstTimeEvent, 1, {});
    EXPECT_EQ(stop->GetProgress(), 1);
    EXPECT_EQ(tap->GetProgress(), 1);
}

TEST_F(Missions, MashingCountsAStreakOnOneCarThatOtherKindsDoNotBreak) {
    Car* bus = Spawn(VehicleTypeFlag::VTF_Bus);
    Car* otherBus = Spawn(VehicleTypeFlag::VTF_Bus, BriskoTools::CardinalDirection::CD_East);
    Car* taxi = Spawn(VehicleTypeFlag::VTF_Taxi, BriskoTools::CardinalDirection::CD_South);
    auto m =
        Make(K::Mission_MashSpecificCarMission, 4, {VehicleTypeFlag::VTF_Bus}, MissionType::SESSION_ONLY);
    // Two taps on the first bus make a streak of 2. The tap on the other bus does not add to it
    // but starts a new streak of 1, although both cars are of the wanted kind.
    Raise(EventManager::TapCarEvent, 2, std::any(EventManager::CarHandle(bus)));
    Raise(EventManager::TapCarEvent, 1, std::any(EventManager::CarHandle(otherBus)));
    EXPECT_EQ(m->GetProgress(), 1) << "another bus starts the streak again";
    // The streak goes from 1 to 3 here. The taxi's tap leaves it at 3, and the last tap makes 4,
    // the target. Had the taxi broken the streak, the last tap would only have made 1.
    Raise(EventManager::TapCarEvent, 2, std::any(EventManager::CarHandle(otherBus)));
    Raise(EventManager::TapCarEvent, 1, std::any(EventManager::CarHandle(taxi)));
    Raise(EventManager::TapCarEvent, 1, std::any(EventManager::CarHandle(otherBus)));
    EXPECT_TRUE(m->IsComplete());
}

TEST_F(Missions, SimultaneousStopsCountRedCarsThePlayerHolds) {
    auto m = Make(K::Mission_StopSpecificCarTypeSimultaneously, 3, {VehicleTypeFlag::VTF_RedCar},
                  MissionType::SESSION_ONLY);
    Car* cars[] = {Spawn(VehicleTypeFlag::VTF_RedCar),
                   Spawn(VehicleTypeFlag::VTF_RedCar, BriskoTools::CardinalDirection::CD_East),
                   Spawn(VehicleTypeFlag::VTF_RedCar, BriskoTools::CardinalDirection::CD_South)};
    // All three cars stand still, but only the first two are marked as stopped by the player, so
    // the third stands for a car held up by traffic.
    for (Car* c : cars) DriverTestAccess::can_move(*driver(*c)) = false;
    DriverTestAccess::was_stopped_by_player(*driver(*cars[0])) = true;
    DriverTestAccess::was_stopped_by_player(*driver(*cars[1])) = true;
    // One event raises progress to 2: the mission counts the cars that are held at that moment,
    // not the events.
    Raise(EventManager::StopCarEvent, 1, std::any(EventManager::CarHandle(cars[1])));
    EXPECT_EQ(m->GetProgress(), 2) << "a car stopped by the traffic does not count";
    // The third car was standing already. Marking it as the player's is what lifts the count from
    // 2 to 3 at the next stop event.
    DriverTestAccess::was_stopped_by_player(*driver(*cars[2])) = true;
    Raise(EventManager::StopCarEvent, 1, std::any(EventManager::CarHandle(cars[2])));
    EXPECT_TRUE(m->IsComplete());
}

TEST_F(Missions, TimeWindowsCountOnlyRecentEventsInRealTime) {
    // The mission wants 10 cleared cars within a window of 5 seconds. Its time moves on by the
    // seconds passed to Update, so the test decides how old each event is.
    auto quest = Make(K::Mission_ClearCarsInSeconds, 10,
                      {VehicleTypeFlag::VTF_None, ThrowableItemType::NONE, 5.0f}, MissionType::SESSION_ONLY);
    Car* car = Spawn(VehicleTypeFlag::VTF_RedCar);
    Raise(EventManager::ScoreIncreaseEvent, 6, std::any(EventManager::CarHandle(car)));
    // 5.1 seconds put the six earlier events outside the 5 second window. The next event then
    // stands alone, and progress falls from 6 to 1.
    quest->Update(5.1f);
    Raise(EventManager::ScoreIncreaseEvent, 1, std::any(EventManager::CarHandle(car)));
    EXPECT_EQ(quest->GetProgress(), 1);
    // Nine steps of 0.5 s add nine events to the one already there. The oldest is then 4.5 s old
    // and still inside the window, so the count reaches 10.
    for (int i = 0; i < 9; ++i) {
        quest->Update(0.5f);
        Raise(EventManager::ScoreIncreaseEvent, 1, std::any(EventManager::CarHandle(car)));
    }
    EXPECT_TRUE(quest->IsComplete()) << "10 cars within 4.5 s";

    auto snow =
        Make(K::Mission_CollectThrowableItemInTimeLimit, 3,
             {VehicleTypeFlag::VTF_None, ThrowableItemType::SANTAGIFT, 60.0f}, MissionType::SESSION_ONLY);
    // The game is not in GS_PLAYING yet, so even a gift of the right type must not count.
    Raise(EventManager::ThrowableItemCollectEvent, 1, std::any(ThrowableItemType::SANTAGIFT));
    EXPECT_EQ(snow->GetProgress(), 0) << "only while playing";
    // Sets only the state that the mission's filter reads. The state's entry step is left out, so
    // nothing else in the scene starts.
    SetStateQuietly(GameState::GS_PLAYING);
    Raise(EventManager::ThrowableItemCollectEvent, 2, std::any(ThrowableItemType::SANTAGIFT));
    // The donut is the wrong item type, so the count stays at the two gifts.
    Raise(EventManager::ThrowableItemCollectEvent, 1, std::any(ThrowableItemType::DONUT));
    EXPECT_EQ(snow->GetProgress(), 2);
    // The mission is told directly, while the mode's own state stays GS_PLAYING. The next gift
    // therefore still passes the filter and is the only one in the emptied window.
    snow->OnGameStateChange(GameState::GS_START, GameState::GS_PLAYING);
    Raise(EventManager::ThrowableItemCollectEvent, 1, std::any(ThrowableItemType::SANTAGIFT));
    EXPECT_EQ(snow->GetProgress(), 1) << "a state change empties the window";
}

TEST_F(Missions, ExactScoresCrashesInTheEndingAndThrowables) {
    // The target is the score itself, not a number of events: 67 leaves progress at 0, and a
    // single 66 completes the mission.
    auto score = Make(K::Mission_FinalScore, 66);
    Raise(EventManager::GameCompleteEvent, 1, std::any(static_cast<int32_t>(67)));
    EXPECT_EQ(score->GetProgress(), 0);
    Raise(EventManager::GameCompleteEvent, 1, std::any(static_cast<int32_t>(66)));
    EXPECT_TRUE(score->IsComplete());

    // The two crashes differ only in the game state they happen in, and just one of them counts,
    // so progress ends at 1 of 2.
    auto crash = Make(K::Mission_CauseCrash, 2, {}, MissionType::SESSION_ONLY);
    SetStateQuietly(GameState::GS_PLAYING);
    Raise(EventManager::CarCrashEvent);
    SetStateQuietly(GameState::GS_ENDING);
    Raise(EventManager::CarCrashEvent);
    EXPECT_EQ(crash->GetProgress(), 1);

    auto donut =
        Make(K::Mission_CollectThrowableItem, 5, {VehicleTypeFlag::VTF_None, ThrowableItemType::DONUT});
    Raise(EventManager::ThrowableItemCollectEvent, 1, std::any(ThrowableItemType::DONUT));
    // The parcel goes through the same event as the donut, so only the item type in the payload
    // keeps it from counting.
    Raise(EventManager::ThrowableItemCollectEvent, 1, std::any(ThrowableItemType::PARCEL));
    EXPECT_EQ(donut->GetProgress(), 1);
}

TEST_F(Missions, SessionOnlyMissionsStartAgainAtEachRoundAndCumulativeOnesKeepCounting) {
    for (MissionType type : {MissionType::SESSION_ONLY, MissionType::CUMULATIVE}) {
        auto m = Make(K::Mission_ClearCar, 10, {}, type);
        Raise(EventManager::ScoreIncreaseEvent, 4);
        // Both types get the same four events and the same state change. The session mission drops
        // from 4 to 0, and the cumulative one keeps its 4.
        m->OnGameStateChange(GameState::GS_ENDING, GameState::GS_START);
        EXPECT_EQ(m->GetProgress(), type == MissionType::SESSION_ONLY ? 0 : 4);
    }
}

TEST_F(Missions, TheListHoldsOneMissionPerCostumeWithOne) {
    EXPECT_EQ(AchievementMissionManager::Instance()->Missions().size(), 21u);
    // These flags have no mission, so the lookup must answer nullptr and callers have to check for
    // it.
    for (CostumeFlag f : {CostumeFlag::NONE, CostumeFlag::OFFICER, CostumeFlag::DESKJOB, CostumeFlag::MAESTRO,
                          CostumeFlag::QUIFFSTER})
        EXPECT_EQ(AchievementMissionManager::GetAchievementMissionFromFlag(f), nullptr);
    // The prefix is text with leading zeros. It starts the mission's stored keys, so changing it
    // would cut players off from the progress they have saved.
    EXPECT_EQ(Of(CostumeFlag::CATWALK).GetStoragePrefix(), "022");
}

TEST_F(Missions, CompletingAMissionStoresItReportsItAndUnlocksTheCostume) {
    // Written before the launch because the launch loads it. With 199 stored, one more cleared car
    // makes 200 and completes the mission.
    SaveManager::SetInt("004_ACHIEVEMENT_PROGRESS", 199);
    Launch();
    ASSERT_TRUE(ItemManagement::missionUnfinished(CostumeFlag::UNDIES));
    EXPECT_EQ(Of(CostumeFlag::UNDIES).mission->GetProgress(), 199);
    // The capture has to exist before the event, since the save and its log line happen while the
    // event is handled.
    engine::LogCapture stores;
    Raise(EventManager::ScoreIncreaseEvent);
    EXPECT_TRUE(Of(CostumeFlag::UNDIES).IsCompleted());
    // Stores on change come with every score: their lines stay out of a normal run's log.
    EXPECT_TRUE(stores.has(engine::LogLevel::Debug, "[ Saving Achievement Data - 004 ]"));
    EXPECT_FALSE(stores.contains(engine::LogLevel::Info, "[ Saving Achievement Data"));
    EXPECT_FALSE(ItemManagement::missionUnfinished(CostumeFlag::UNDIES)) << "its items can be won now";
    EXPECT_EQ(SaveManager::GetInt("004_ACHIEVEMENT_COMPLETE", 0), 1) << "stored on change";
    // The same event also reached another clear-car mission, which started from nothing and stored
    // its own 1.
    EXPECT_EQ(SaveManager::GetInt("008_ACHIEVEMENT_PROGRESS", 0), 1) << "every clear-car mission counted";
    // The report to the service is not awaited by the event, so a few frames run before its stored
    // progress is read.
    frames(4);
    EXPECT_EQ(ServiceProgress(Of(CostumeFlag::UNDIES).achievementID), 10000) << "reported at 100 %";
}

TEST_F(Missions, SessionOnlyProgressIsNeitherLoadedNorStored) {
    // A leftover value under a session mission's key. The launch must not load it, and the event
    // below must not overwrite it with 1.
    SaveManager::SetInt("007_ACHIEVEMENT_PROGRESS", 49);
    Launch();
    EXPECT_EQ(Of(CostumeFlag::ARTIST).mission->GetProgress(), 0);
    Raise(EventManager::ScoreIncreaseEvent);
    EXPECT_EQ(SaveManager::GetInt("007_ACHIEVEMENT_PROGRESS", -1), 49);
}

TEST_F(Missions, RecordedOutfitsSurviveARestart) {
    // Both events come with the same outfit on, so the second finds it recorded already and
    // progress stays at 1.
    Raise(EventManager::ChangeOutfitEvent, 2);
    EXPECT_EQ(Of(CostumeFlag::CATWALK).mission->GetProgress(), 1) << "the same outfit twice counts once";
    Launch();
    EXPECT_EQ(Of(CostumeFlag::CATWALK).mission->GetProgress(), 1);
    // Progress alone would not be enough after the restart: without the stored record of outfits,
    // this event would count the same outfit again and give 2.
    Raise(EventManager::ChangeOutfitEvent);
    EXPECT_EQ(Of(CostumeFlag::CATWALK).mission->GetProgress(), 1) << "the restored outfit is known";
}

TEST_F(Missions, ACompletionTheServiceMissedIsReportedAgainWhenItsListAnswers) {
    auto service = std::make_unique<engine::ScriptedGameServices>();
    // The plain pointer is taken before the move, because install takes over the ownership and
    // leaves the unique_ptr empty.
    engine::ScriptedGameServices* scripted = service.get();
    engine::GameServices::install(std::move(service));
    // Scripts a failure for the next achievement report, so it must be set before the mission
    // completes.
    scripted->failNext(engine::GameServiceOp::ReportAchievement);
    Launch();
    // Copied as a string, because the second launch below builds a new world.
    const std::string id = Of(CostumeFlag::SANTA).achievementID;
    // The mission is completed by hand and then handed to the manager, the step that sends the
    // report. No game event is involved.
    Of(CostumeFlag::SANTA).mission->ForceComplete();
    AchievementMissionManager::OnMissionComplete(*Of(CostumeFlag::SANTA).mission);
    frames(4);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Achievement Report Unsuccessful"));
    EXPECT_LT(ServiceProgress(id), 10000);
    // The local store now says complete while the service still lacks it. The next launch has to
    // notice that difference and report again.
    SaveManager::SetInt("023_ACHIEVEMENT_COMPLETE", 1);
    Launch();
    frames(6);
    EXPECT_EQ(ServiceProgress(id), 10000);
    engine::GameServices::install(nullptr);
}

TEST_F(Missions, ACompletionOnTheServiceComesBackToALocalStoreThatLostIt) {
    const std::string id = Of(CostumeFlag::CHEF).achievementID;
    // Writes full progress under the key that the local service uses, while the game's own store
    // holds only 30. After the launch the service's answer must win.
    engine::Prefs::store().setInt(std::string(engine::LocalGameServices::achievementPrefix) + id, 10000);
    SaveManager::SetInt("021_ACHIEVEMENT_PROGRESS", 30);
    Launch();
    frames(6);
    EXPECT_TRUE(Of(CostumeFlag::CHEF).IsCompleted());
    // A mission completed this way must also stop listening, so later events cannot reach it.
    EXPECT_FALSE(Of(CostumeFlag::CHEF).mission->IsActivated());
    EXPECT_EQ(SaveManager::GetInt("021_ACHIEVEMENT_COMPLETE", 0), 1);
}

}  // namespace
