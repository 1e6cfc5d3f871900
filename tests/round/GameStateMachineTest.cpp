/*
 * Drives the round's state machine with a probe mode that logs the operations dispatched to it and
 * a listener that logs state changes together with the state readable at that moment. The fixture
 * puts mode, manager and listener in one world and starts it, so a test body begins in GS_IDLE
 * with both logs empty. From there a test either calls SetGameState, which raises the event and
 * runs the entry step, or writes gameState directly, which does neither. The later tests build the
 * whole scene instead and check its starting state, test mode, reload and language.
 */
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "core/PersistentData.h"
#include "engine/platform/Resources.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "round/GameModeManager.h"
#include "round/ZorvikScene.h"
#include "tests/support/WorldFixture.h"

using namespace BriskoTools;

namespace {

// Records every operation the state machine dispatches, and can change state from an entry step.
struct ProbeMode : GameMode_Zorvik {
    std::vector<std::string> calls;
    // GS_NONE leaves chaining off, because the overrides compare chainFrom with GS_START and
    // GS_PLAYING only; a test opts in by setting both fields.
    GameState chainFrom = GameState::GS_NONE, chainTo = GameState::GS_NONE;
    void note(const char* s) { calls.push_back(s); }
    void SetIdle() override { note("SetIdle"); }
    void SetStarting() override {
        note("SetStarting");
        // SetGameState is entered again here while the outer call is still inside its entry step,
        // which is the nesting the chained test measures.
        if (chainFrom == GameState::GS_START) SetGameState(chainTo);
    }
    void SetPlaying() override { note("SetPlaying"); }
    void SetEnding() override { note("SetEnding"); }
    void UpdateIdle() override { note("UpdateIdle"); }
    void UpdateStarting() override { note("UpdateStarting"); }
    void UpdatePlaying() override {
        note("UpdatePlaying");
        if (chainFrom == GameState::GS_PLAYING) SetGameState(chainTo);
        // Logged after the nested change, so its place in the list shows that the step ran on to
        // its end.
        note("UpdatePlaying.rest");
    }
    void UpdateEnding() override { note("UpdateEnding"); }
    void UpdateGeneral() override { note("UpdateGeneral"); }
    void OnStart() override { note("OnStart"); }
};

// Logs state changes while enabled. The delegate is static and outlives a single world, so the
// subscription has to be dropped in onDisabled with the same object and method that onEnabled
// added.
struct StateListener : engine::Component {
    std::vector<std::string> seen;
    void onEnabled() override { GameMode_Base::onGameStateChangeDelegate.add(this, &StateListener::onChange); }
    void onDisabled() override { GameMode_Base::onGameStateChangeDelegate.remove(this, &StateListener::onChange); }
    void onChange(GameState oldGS, GameState newGS) {
        auto* m = GameModeManager::Instance();
        // The state is read back through the manager during the callback, so the entry tells
        // whether the new value was stored yet: "GS_IDLE>GS_START reads GS_IDLE" means it was not.
        seen.push_back(std::string(ToString(oldGS)) + ">" + std::string(ToString(newGS)) + " reads " +
                       std::string(ToString(m->GetGameMode()->GetGameState())));
    }
};

class GameStateMachine : public test::WorldFixture {
protected:
    GameStateMachine() {
        auto& obj = world->create("GameMode");
        mode = &obj.add<ProbeMode>();
        manager = &obj.add<GameModeManager>();
        manager->gameMode = engine::Handle<GameMode_Zorvik>(mode);
        listener = &world->create("listener").add<StateListener>();
        world->start();
    }
    ProbeMode* mode;
    GameModeManager* manager;
    StateListener* listener;
};

TEST_F(GameStateMachine, StartUpEntersIdleWithoutAnEventThenOnStartOnFirstFrame) {
    EXPECT_EQ(manager->GetGameMode()->GetGameState(), GameState::GS_IDLE);
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_TRUE(mode->calls.empty());
    frames(2);
    // OnStart comes once, ahead of the first frame's update; after that a frame gives the state's
    // own step and then the general one.
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"OnStart", "UpdateIdle", "UpdateGeneral", "UpdateIdle",
                                                     "UpdateGeneral"}));
}

TEST_F(GameStateMachine, ChangeRaisesOldAndNewBeforeStoringThenRunsEntryStepOnce) {
    mode->SetGameState(GameState::GS_START);
    mode->SetGameState(GameState::GS_START);  // same state: nothing
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"GS_IDLE>GS_START reads GS_IDLE"}));
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"SetStarting"}));
    EXPECT_EQ(manager->GetGameMode()->GetGameState(), GameState::GS_START);
}

TEST_F(GameStateMachine, EntryStepThatChangesStateNestsASecondEvent) {
    mode->chainFrom = GameState::GS_START;
    mode->chainTo = GameState::GS_PLAYING;
    mode->SetGameState(GameState::GS_START);
    // The outer call raises its event, stores GS_START and runs SetStarting; the inner call then
    // raises the second event, so that one already reads GS_START.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"GS_IDLE>GS_START reads GS_IDLE",
                                                        "GS_START>GS_PLAYING reads GS_START"}));
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"SetStarting", "SetPlaying"}));
}

TEST_F(GameStateMachine, ChangeInsideAPerFrameStepTakesEffectAndTheStepFinishes) {
    mode->SetGameState(GameState::GS_PLAYING);
    mode->chainFrom = GameState::GS_PLAYING;
    mode->chainTo = GameState::GS_ENDING;
    mode->calls.clear();
    mode->UpdateGameState();
    // UpdateEnding is absent: the step was chosen from the state at the start of the update, so
    // the new state gets its first per-frame step in the next one.
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"UpdatePlaying", "SetEnding", "UpdatePlaying.rest",
                                                     "UpdateGeneral"}));
}

TEST_F(GameStateMachine, EndingToStartRaisesExactlyOneEvent) {
    mode->SetGameState(GameState::GS_ENDING);
    listener->seen.clear();
    mode->SetGameState(GameState::GS_START);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"GS_ENDING>GS_START reads GS_ENDING"}));
}

TEST_F(GameStateMachine, NoneStateDispatchesOnlyTheGeneralStep) {
    mode->gameState = GameState::GS_NONE;
    mode->calls.clear();
    mode->UpdateGameState();
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"UpdateGeneral"}));
}

TEST_F(GameStateMachine, VehicleMovementOnlyFromStartToEnding) {
    struct Case {
        GameState state;
        bool allowed;
    };
    for (Case c : {Case{GameState::GS_NONE, false}, Case{GameState::GS_IDLE, false}, Case{GameState::GS_START, true},
                   Case{GameState::GS_PLAYING, true}, Case{GameState::GS_ENDING, true}}) {
        mode->gameState = c.state;
        EXPECT_EQ(manager->GameModeAllowsMovement(), c.allowed) << ToString(c.state);
    }
}

TEST_F(GameStateMachine, DisabledListenerHearsNothing) {
    listener->setEnabled(false);
    mode->SetGameState(GameState::GS_START);
    EXPECT_TRUE(listener->seen.empty());
}

TEST_F(GameStateMachine, SecondManagerDestroysItsOwnObject) {
    auto& other = world->create("GameMode2");
    auto& mode2 = other.add<GameMode_Zorvik>();
    auto& m2 = other.add<GameModeManager>();
    m2.gameMode = engine::Handle<GameMode_Zorvik>(&mode2);
    // No frame runs before this check, so the newcomer's object is dead by the time the calls
    // above return, while the first manager stays the instance.
    EXPECT_FALSE(other.alive());
    EXPECT_EQ(GameModeManager::Instance(), manager);
}

// The whole scene, as the executable builds it.
class ZorvikSceneTest : public test::WorldFixture {};

TEST_F(ZorvikSceneTest, TestModeFollowsTheBuildsEditionOptions) {
    ZorvikScene::Build(*world);
    world->start();
    EXPECT_FALSE(GameModeManager::IsTestMode());
    auto* m = GameModeManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameMode()->GetGameState(), GameState::GS_IDLE);
    // Swapping the asset on a running manager is enough to flip the answer, so IsTestMode follows
    // the current options and keeps no earlier result.
    m->buildOptions = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions_Test");
    ASSERT_TRUE(m->buildOptions);
    EXPECT_TRUE(GameModeManager::IsTestMode());
    engine::Prefs::store().setInt("feature_testMode", 1);
    m->buildOptions = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions");
    EXPECT_FALSE(GameModeManager::IsTestMode()) << "a stored value never switches test mode";
}

TEST_F(ZorvikSceneTest, ReloadingTheSceneKeepsTheFirstPersistentData) {
    ZorvikScene::Register();
    ZorvikScene::Build(*world);
    world->start();
    frames(1);
    Managers::PersistentData::OnPreFirstUpdate();
    auto* first = Managers::PersistentData::Instance();
    world->loadScene(ZorvikScene::kName);
    frames(2);
    EXPECT_EQ(Managers::PersistentData::Instance(), first);
    EXPECT_TRUE(first->IntroPlayed());
    // Inactive objects are counted too, so a second copy that was merely switched off would fail
    // here.
    EXPECT_EQ(world->findAll<Managers::PersistentData>(engine::Inactive::Include).size(), 1u);
    EXPECT_EQ(GameModeManager::Instance()->GetGameMode()->GetGameState(), GameState::GS_IDLE);
}

TEST_F(ZorvikSceneTest, StoredLanguageBecomesTheCurrentLanguage) {
    // Stored before the scene is built, since start-up itself reads it: no frame runs before the
    // language is checked.
    engine::Prefs::store().setInt("LANG_SETTING", 3);
    ZorvikScene::Build(*world);
    world->start();
    EXPECT_EQ(LocMaster::__language_id, "ja");
}

}  // namespace
