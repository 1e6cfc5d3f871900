// The menu shell from launch: what each state change lays out, the score pulse, the game-over card and
// Play again.
#include <gtest/gtest.h>

#include "progression/MenuButtons.h"
#include "progression/UI.h"
#include "round/InGameUI.h"
#include "round/UIEffectHandler.h"
#include "tests/support/RoundFixture.h"

namespace {

using test::RoundFixture;
using BriskoTools::GameState;

class MenuShell : public RoundFixture {
  protected:
    UI& shell() const { return *UI::Instance(); }
    InGameUI& display() const { return *engine::Scene::findFirst<InGameUI>(); }
    bool ScoreShown() const { return display().scoreText->object().activeOwn(); }

    struct Layout {
        bool menu, notice, pause, score, card;
    };
    void ExpectLayout(const Layout& want) const {
        EXPECT_EQ(shell().MenuItemsShown(), want.menu) << "menu items";
        EXPECT_EQ(shell().NoticeShown(), want.notice) << "notice line";
        EXPECT_EQ(shell().PauseButtonShown(), want.pause) << "pause button";
        EXPECT_EQ(ScoreShown(), want.score) << "score";
        EXPECT_EQ(display().GameOverShown(), want.card) << "game-over card";
    }
    void CrashNow() {
        mode().TriggerGameOver();
        ASSERT_TRUE(RunUntil([&] { return display().GameOverShown(); }, 4.0)) << "the card never came";
    }
};

TEST_F(MenuShell, EachStateChangeLaysOutTheScreenInOrderFromLaunchToPlayAgain) {
    Build();
    struct Step {
        const char* what;
        std::function<void()> act;
        GameState state;
        Layout layout;
    };
    const Step steps[] = {
        {"launch", [] {}, GameState::GS_IDLE, {true, true, false, false, false}},
        // A new player's first start keeps the notice line.
        {"Play", [&] { clickPlay(); }, GameState::GS_START, {false, true, false, false, false}},
        {"first car tapped", [&] { tapCar(*mode().Flow().TutorialCar()); }, GameState::GS_PLAYING,
         {false, false, true, true, false}},
        {"crash", [&] { CrashNow(); }, GameState::GS_ENDING, {false, false, false, true, true}},
        {"card tapped", [&] { tapAt(*display().GameOverCardPoint()); frames(40); }, GameState::GS_ENDING,
         {true, false, false, true, false}},
        {"Play again", [&] { clickPlay(); }, GameState::GS_START, {false, false, false, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(state(), s.state);
        ExpectLayout(s.layout);
    }
}

TEST_F(MenuShell, ScorePulsesYellowAndLargerOnEveryTenthPointAndWhiteOtherwise) {
    Build();
    StartRound();
    UIEffectHandler& fx = *display().effects;
    const engine::Color normal = fx.GetCurrentDefaultColor();
    struct Case {
        int score;
        engine::Color colour;
        float scale;
    };
    const Case cases[] = {
        {9, normal, UI::kPointScale},
        {10, UI::kTenthPointColour, UI::kTenthPointScale},
        {11, normal, UI::kPointScale},
        {20, UI::kTenthPointColour, UI::kTenthPointScale},
        {35, normal, UI::kPointScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        fx.Reset(true, false);
        shell().OnScoreChange(c.score);
        EXPECT_EQ(display().scoreText->text(), std::to_string(c.score));
        EXPECT_TRUE(fx._triggerPulse);
        EXPECT_FLOAT_EQ(fx._scale, c.scale);
        EXPECT_EQ(fx._color.g, c.colour.g) << "the colour the score eases toward";
        frames(20);
        EXPECT_FALSE(fx._triggerPulse);
        EXPECT_EQ(fx._color.g, normal.g) << "back to the default after the pulse's half-way point";
    }
}

TEST_F(MenuShell, AClickOnPlayIsTheButtonsNotTheRoadsAndTheMenuIgnoresClicksElsewhere) {
    Build();
    ASSERT_TRUE(RunUntil([&] { return shell().PlayButtonPoint().has_value(); }, 2.0));
    tapAt(engine::Vec2(540.0f, 1500.0f));
    EXPECT_EQ(state(), GameState::GS_IDLE) << "a click on the road no longer starts a round";
    EXPECT_TRUE(TapInput::OverButton(*shell().PlayButtonPoint()));
    clickPlay();
    EXPECT_EQ(state(), GameState::GS_START);
}

TEST_F(MenuShell, ShowAndDismissMenuItemsWithoutSubButtonsChangeNothing) {
    Build();
    frames(40);
    ASSERT_TRUE(shell().MenuItemsShown());
    shell().DismissMenuItems(false);
    EXPECT_TRUE(shell().MenuItemsShown());
    shell().DismissMenuItems(true);
    EXPECT_FALSE(shell().MenuItemsShown());
    shell().ShowMenuItems(false);
    EXPECT_FALSE(shell().MenuItemsShown());
}

}  // namespace
