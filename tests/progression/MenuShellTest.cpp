// The menu shell from launch: what each state change lays out, the score pulse, the coin pop-up, the
// danger icons at the round's end, the game-over card and Play again.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "progression/Job_UI.h"
#include "progression/Logo3D.h"
#include "progression/MenuButtons.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "round/ComboMeter.h"
#include "round/InGameUI.h"
#include "round/RoadDangerIconUI.h"
#include "round/UIEffectHandler.h"
#include "tests/support/RoundFixture.h"
#include "traffic/emergencies/RoadWarningUI.h"
#include "wardrobe/CustomizationPanel.h"

namespace {

using test::RoundFixture;
using BriskoTools::GameState;

// Drives the real menu through clicks and taps, then asks the shell and the round's display what
// they show. The helpers only read the screen, apart from CrashNow, which ends the round.
class MenuShell : public RoundFixture {
  protected:
    UI& shell() const { return *UI::Instance(); }
    InGameUI& display() const { return *engine::Scene::findFirst<InGameUI>(); }
    bool ScoreShown() const { return display().scoreText->object().activeOwn(); }

    // What is on screen in one state. The rows of the table below fill these flags in this order.
    struct Layout {
        bool menu, notice, pause, score, card, coins;
    };
    // The checks do not stop at the first mismatch, so a wrong layout reports each item that
    // differs.
    void ExpectLayout(const Layout& want) const {
        EXPECT_EQ(shell().MenuItemsShown(), want.menu) << "menu items";
        EXPECT_EQ(shell().NoticeShown(), want.notice) << "notice line";
        EXPECT_EQ(shell().PauseButtonShown(), want.pause) << "pause button";
        EXPECT_EQ(ScoreShown(), want.score) << "score";
        EXPECT_EQ(display().GameOverShown(), want.card) << "game-over card";
        EXPECT_EQ(display().CoinCounterShown(), want.coins) << "coin counter";
    }
    void CrashNow() {
        mode().TriggerGameOver();
        // Triggering the end does not show the card at once; callers tap its point next, so the
        // helper waits up to four seconds until there is one.
        ASSERT_TRUE(RunUntil([&] { return display().GameOverCardPoint().has_value(); }, 4.0)) << "the card never came";
    }
};

// The steps form one session and each starts from the state the one before left, so they cannot be
// reordered or run alone.
TEST_F(MenuShell, EachStateChangeLaysOutTheScreenInOrderFromLaunchToPlayAgain) {
    Build();
    struct Step {
        const char* what;
        std::function<void()> act;
        GameState state;
        Layout layout;
    };
    // Tapping the card brings the menu back without leaving GS_ENDING, so the state alone does not
    // tell which layout is due. The second start has no notice line, unlike a new player's first.
    const Step steps[] = {
        // The coin counter waits for the first round of a launch.
        {"launch", [] {}, GameState::GS_IDLE, {true, true, false, false, false, false}},
        // A new player's first start keeps the notice line.
        {"Play", [&] { clickPlay(); }, GameState::GS_START, {false, true, false, false, false, false}},
        {"first car tapped", [&] { tapCar(*mode().Flow().TutorialCar()); }, GameState::GS_PLAYING,
         {false, false, true, true, false, true}},
        {"crash", [&] { CrashNow(); }, GameState::GS_ENDING, {false, false, false, true, true, true}},
        {"card tapped", [&] { tapAt(*display().GameOverCardPoint()); frames(40); }, GameState::GS_ENDING,
         {true, false, false, true, false, true}},
        {"Play again", [&] { clickPlay(); }, GameState::GS_START, {false, false, false, false, false, true}},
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
    // 9 and 11 lie on either side of a tenth point, and 35 shows that a multiple of five is not
    // enough.
    const Case cases[] = {
        {9, normal, UI::kPointScale},
        {10, UI::kTenthPointColour, UI::kTenthPointScale},
        {11, normal, UI::kPointScale},
        {20, UI::kTenthPointColour, UI::kTenthPointScale},
        {35, normal, UI::kPointScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The effects are reset before each score, so a pulse left from the previous case cannot
        // pass for a new one.
        fx.Reset(true, false);
        shell().OnScoreChange(c.score);
        EXPECT_EQ(display().scoreText->text(), std::to_string(c.score));
        EXPECT_TRUE(fx._triggerPulse);
        EXPECT_FLOAT_EQ(fx._scale, c.scale);
        EXPECT_EQ(fx._color.g, c.colour.g) << "the colour the score eases toward";
        // Twenty frames are about a third of a second, enough for the pulse to pass its half-way
        // point and let go of the colour.
        frames(20);
        EXPECT_FALSE(fx._triggerPulse);
        EXPECT_EQ(fx._color.g, normal.g) << "back to the default after the pulse's half-way point";
    }
}

TEST_F(MenuShell, ACoinPopsUpTheWalletBrieflyInPlayAndForGoodAtTheEndUntilTheMenuComesBack) {
    Build();
    StartRound();
    ComboMeter& pop = *display().comboMeter;
    EXPECT_FALSE(pop.Showing());
    CustomizationPanel::AddCoin(3);
    EXPECT_TRUE(pop.Showing());
    // The text is a sprite tag followed by the whole wallet, not by the three coins just added.
    EXPECT_EQ(pop._text->text(), "<sprite=15>" + std::to_string(CustomizationPanel::localPlayerData()));
    // 200 frames are a little over the three seconds the pop-up stays during play.
    frames(64 * 3 + 8);
    EXPECT_FALSE(pop.Showing()) << "in play it goes after three seconds";

    RoadDangerIconUI& icons = *mode().Events().roadDangerIconUI;
    // An icon is shown before the crash so that there is something for the round's end to hide.
    icons.ShowIcon(BriskoTools::CardinalDirection::CD_North);
    CrashNow();
    EXPECT_FALSE(icons.Indicator(BriskoTools::CardinalDirection::CD_North)->object().activeOwn())
        << "the round's end hides the danger icons";
    EXPECT_TRUE(pop.Showing()) << "the card comes with the wallet's total";
    EXPECT_TRUE(pop._showPermanently);
    CustomizationPanel::AddCoin(1);
    // Four seconds is longer than the stay in play, so a coin that brought back the timed
    // behaviour would have hidden the total by now.
    frames(64 * 4);
    EXPECT_TRUE(pop.Showing()) << "a coin picked up at the end keeps the total up";
    EXPECT_EQ(pop._text->text(), "<sprite=15>" + std::to_string(CustomizationPanel::localPlayerData()));
    tapAt(*display().GameOverCardPoint());
    clickPlay();
    frames(20);
    EXPECT_FALSE(pop.Showing()) << "the next round starts clear";
}

// The slide is tied to the start of play and not to the click on Play, which for a new player are
// two different moments.
TEST_F(MenuShell, TheTitleSlidesAwayWhenTheFirstRoundOfTheLaunchStartsAndStaysAway) {
    Build();
    frames(40);
    const Logo3D& logo = *shell().titleLogo;
    // The resting place is noted at the start, so the later check can tell that the title has
    // really moved.
    const engine::Vec2 rest = logo._originPosition;
    EXPECT_TRUE(shell().TitleLogoShown());
    EXPECT_EQ(logo.object().get<engine::ui::UiRect>()->anchoredPos(), rest);
    clickPlay();
    // A new player's first round: the title waits for the first car.
    EXPECT_FALSE(logo.Transitioning());
    tapCar(*mode().Flow().TutorialCar());
    EXPECT_TRUE(logo.Transitioning());
    // 24 frames are 0.375 seconds, half of the slide; with the next 32 it comes to 0.875, past its
    // end at 0.75.
    frames(24);
    EXPECT_NE(logo.object().get<engine::ui::UiRect>()->anchoredPos(), rest) << "on its way";
    frames(32);
    EXPECT_FALSE(shell().TitleLogoShown()) << "gone after its three quarters of a second";
    CrashNow();
    tapAt(*display().GameOverCardPoint());
    // The menu has time to come back in full after the card is tapped, and the title must not come
    // with it.
    frames(40);
    EXPECT_FALSE(shell().TitleLogoShown()) << "later menus of the launch have no title";
}

TEST_F(MenuShell, ThePauseButtonStopsTheRoundUnderThePauseScreenUntilAfterItCloses) {
    Build();
    StartRound();
    frames(40);
    // Found while the round's canvas is on.
    InGameUI& round = display();
    Job_UI& pause = *Job_UI::Instance();
    // Opposite corners are averaged to find the centre of the button, so the pause goes through a
    // real tap and not a direct call.
    auto pressPause = [&] {
        auto* rect = shell().pauseUIButton->get<engine::ui::UiRect>();
        const auto c = rect->worldCorners();
        tapAt(engine::Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)));
    };
    pressPause();
    ASSERT_TRUE(pause.IsShowing());
    EXPECT_EQ(pause._state, Job_UI::JobUIState::Pause);
    EXPECT_FALSE(SettingsMenu::IsShowing()) << "the pause screen is its own";
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_FALSE(shell().PauseButtonShown());
    EXPECT_FALSE(shell().gameplayCanvas->activeOwn());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    // The frames still run for a second with game time stopped, and the round must neither end nor
    // move on.
    frames(64);
    EXPECT_EQ(state(), GameState::GS_PLAYING);

    pause.HideUI();
    // The round's items return at 65 percent of the panel's closing time, before the panel has
    // finished closing; the two extra frames cover rounding.
    const double back = 0.65 * pause.content->duration;
    frames(static_cast<int>(back * 64.0) + 2);
    EXPECT_TRUE(shell().PauseButtonShown()) << "the round's items are back";
    EXPECT_TRUE(round.CoinCounterShown());
    EXPECT_EQ(engine::Time::scale(), 0.0f) << "time waits three quarters of a second more";
    // Opened again before time came back (the jobs panel has more than one way in): the first return
    // must not start time under it.
    pause.ShowPauseUI();
    ASSERT_TRUE(pause.IsShowing());
    // 96 frames are 1.5 seconds, twice the 0.75 second wait, so the return begun by the first
    // close would have started time by now if opening again had not cancelled it.
    frames(96);
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    pause.HideUI();
    // The second close runs its full course: the items' return, then three quarters of a second
    // until time and input come back.
    frames(static_cast<int>((back + 0.75) * 64.0) + 3);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_TRUE(shell().gameplayCanvas->activeOwn());
    EXPECT_EQ(state(), GameState::GS_PLAYING);
}

TEST_F(MenuShell, AClickOnPlayIsTheButtonsNotTheRoadsAndTheMenuIgnoresClicksElsewhere) {
    Build();
    // The button's point is empty until the button can be pressed, so the test waits for it before
    // using it.
    ASSERT_TRUE(RunUntil([&] { return shell().PlayButtonPoint().has_value(); }, 2.0));
    tapAt(engine::Vec2(540.0f, 1500.0f));
    EXPECT_EQ(state(), GameState::GS_IDLE) << "a click on the road no longer starts a round";
    // A point over a button is claimed by the button, which keeps the same click from also
    // reaching the road beneath.
    EXPECT_TRUE(TapInput::OverButton(*shell().PlayButtonPoint()));
    clickPlay();
    EXPECT_EQ(state(), GameState::GS_START);
}

// The argument false is tried in both directions: it must not hide items that are shown, nor show
// items that are hidden. Only the dismissal with true in between changes the menu.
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
