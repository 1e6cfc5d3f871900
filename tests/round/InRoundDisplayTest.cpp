// The in-round display's parts: the coin counter's halving steps and their sounds, the car counter's
// fill, the pop-up text's lean, life and flash, the road danger icons' arrows, and a player's name that
// can never be read as rich-text tags.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/RichTextEscape.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiCanvas.h"
#include "round/CarCounter.h"
#include "round/CoinCounter.h"
#include "round/ComboMeter.h"
#include "round/RoadDangerIconUI.h"
#include "round/PlayerLicenseDisplay.h"
#include "tests/core/SoundGroupFixture.h"
#include "traffic/emergencies/EmergencyCar.h"
#include "traffic/emergencies/RoadWarningUI.h"

namespace {

using engine::AudioEvent;

class InRoundDisplay : public test::SoundGroupFixture {};

TEST_F(InRoundDisplay, TheCoinCounterHalvesItsDistanceEachStepAndCheersOnceOnPassingAHundred) {
    auto& canvas = world->create("Canvas");
    canvas.add<engine::ui::UiCanvas>();
    CoinCounter& counter = CoinCounter::Build(*world, canvas);
    counter.hundredCoinsSFX = group({"Hundred"});
    counter.counterBlipSFX = group({"Blip"});
    world->start();
    struct Case {
        int from, to;
        std::vector<int> shown;
        int hundreds, blips;
    };
    // A step covers half the remaining distance, rounded down, but at least one. From 95 to 120:
    // 25 left gives +12 (107), 13 gives +6 (113), 7 gives +3 (116), then +2, +1 and a last +1. The
    // hundred is passed once, on the step from 95 to 107.
    const Case cases[] = {
        {95, 120, {107, 113, 116, 118, 119, 120}, 1, 0},
        {7, 8, {8}, 0, 0},
        // Counting down after a spend blips on every multiple of five shown.
        {40, 20, {30, 25, 23, 22, 21, 20}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        rec.clear();
        counter._localCoinAmount = counter._targetCoinAmount = c.from;
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // One call makes one step at once. No frame runs between calls, so the shown values
            // come from these calls alone.
            counter.OnCoinValueChange(c.to, c.to - c.from);
            shown.push_back(counter._localCoinAmount);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(counter.textField->text(), std::to_string(c.to) + CoinCounter::kSuffix);
        EXPECT_EQ(rec.count(AudioEvent::Start, "Hundred"), c.hundreds);
        EXPECT_EQ(rec.count(AudioEvent::Start, "Blip"), c.blips);
    }
}

TEST_F(InRoundDisplay, TheCarCounterFillIsATrueFraction) {
    struct Case {
        int current, target;
        float fill;
    };
    // The fraction has to be computed in floating point: 10 of 25 is 0.4, where integer division
    // would give 0. A target of zero counts as full instead of dividing by it.
    for (const Case& c : {Case{10, 25, 0.4f}, Case{0, 30, 0.0f}, Case{29, 30, 29.0f / 30.0f}, Case{30, 30, 1.0f},
                          Case{5, 0, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.target));
        EXPECT_FLOAT_EQ(CarCounter::Fill(c.current, c.target), c.fill);
    }
}

// One pop-up on its own canvas in a started world. Scale is how the tests see it grow and shrink,
// as a hidden pop-up has scale zero.
class PopUpText : public InRoundDisplay {
  protected:
    void SetUp() override {
        auto& canvas = world->create("Canvas");
        canvas.add<engine::ui::UiCanvas>();
        pop = &ComboMeter::Build(*world, canvas, "Pop", engine::Vec2(0.5f), engine::Vec2(0.0f, 100.0f),
                                 engine::Vec2(400.0f, 100.0f), 60, kInk);
        world->start();
    }
    float Scale() const { return pop->transform().localScale().x; }
    // The blue of 0.3 is what the flash test tells from white; red is 1.0 in both colours and
    // could not.
    static constexpr engine::Color kInk{1.0f, 0.9f, 0.3f, 1.0f};
    ComboMeter* pop = nullptr;
};

TEST_F(PopUpText, ConsecutivePopUpsLeanToOppositeSides) {
    float previous = 0.0f;
    for (int i = 0; i < 6; ++i) {
        pop->ShowText("<sprite=15>" + std::to_string(i), false);
        const float lean = pop->Lean();
        EXPECT_GE(std::abs(lean), ComboMeter::kLeanMin);
        EXPECT_LE(std::abs(lean), ComboMeter::kLeanMax);
        if (i > 0) {
            // A negative product means the two leans have opposite signs; the first pop-up has
            // nothing to be compared with.
            EXPECT_LT(lean * previous, 0.0f) << "pop-up " << i << " leans the other way";
        }
        previous = lean;
    }
    EXPECT_EQ(pop->_text->text(), "<sprite=15>5");
}

TEST_F(PopUpText, ATimedPopUpGrowsInAndShrinksAwayWhileAPermanentOneStays) {
    struct Case {
        bool permanent;
        bool shownAfter;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.permanent ? "permanent" : "timed");
        pop->Reset();
        EXPECT_EQ(Scale(), 0.0f) << "hidden at rest";
        pop->ShowText("12", c.permanent);
        frames(16);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "grown in after its 0.15 s";
        // 172 frames, which with the 16 before make 188, or 2.94 s at 64 frames a second; the 30
        // that follow bring it to 218, or 3.41 s, beyond the three seconds.
        frames(64 * 3 - 20);
        EXPECT_TRUE(pop->Showing()) << "still up just before three seconds";
        frames(30);
        EXPECT_EQ(pop->Showing(), c.shownAfter);
        EXPECT_EQ(Scale() > 0.0f, c.shownAfter) << "a timed pop-up has shrunk to nothing";
    }
    pop->ShowText("again", false);
    // Twice two seconds is longer than one life, so the last check holds only if the second text
    // started the time afresh.
    frames(64 * 2);
    pop->ShowText("and again", false);
    frames(64 * 2);
    EXPECT_TRUE(pop->Showing()) << "each new text restarts the three seconds";
}

TEST_F(PopUpText, AWarnedPopUpFlashesWhiteInItsLastQuarterAndADisabledOneNeverShows) {
    pop->ShowText("7", false);
    pop->_warnUser = true;
    bool white = false;
    // Four seconds bound the loop above the pop-up's three, and it ends early once the pop-up is
    // gone.
    for (int i = 0; i < 64 * 4 && pop->Showing(); ++i) {
        frames(1);
        const engine::Color c = pop->_text->color();
        if (c.b == 1.0f) {
            white = true;
            // _timer holds the time left, so the last quarter of three seconds is when it is below
            // 0.75.
            EXPECT_LT(pop->_timer, 0.25f * pop->_comboDuration) << "only in the last quarter";
        }
    }
    EXPECT_TRUE(white);
    EXPECT_EQ(pop->_text->color().b, kInk.b) << "back to its own colour once gone";
    pop->ENABLED = false;
    pop->ShowText("8", false);
    EXPECT_FALSE(pop->Showing());
}

TEST_F(InRoundDisplay, TheDangerIconShowsTheArrowOfTheEmergencysPath) {
    std::array<RoadWarningUI*, 4> signs{};
    for (size_t i = 0; i < signs.size(); ++i) signs[i] = &RoadWarningUI::Build(*world, "Sign" + std::to_string(i));
    auto& icons = world->create("Icons").add<RoadDangerIconUI>();
    // The order fixes the roads used below: the first sign belongs to north and the fourth to
    // west.
    icons.SetIndicators(*signs[0], *signs[1], *signs[2], *signs[3]);
    world->start();
    using Dir = BriskoTools::CardinalDirection;
    struct Case {
        bool turns, lhs, centre;
        const char* arrow;
    };
    // The side picks an arrow only for a turning car, and the central lane overrides both: turning
    // with lhs gives left, but with centre set it gives straight.
    for (const Case& c : {Case{false, false, false, "straight"}, Case{false, true, false, "straight"},
                          Case{true, true, false, "left"}, Case{true, false, false, "right"},
                          Case{true, true, true, "straight"}}) {
        SCOPED_TRACE(std::string(c.turns ? "turning " : "straight ") + (c.lhs ? "lhs" : "rhs"));
        icons.HideAll();
        EmergencyCar car;
        car.turns = c.turns;
        car.lhs = c.lhs;
        car.useCentralLane = c.centre;
        icons.ShowIcon(Dir::CD_West);
        icons.UpdateVisualUsingEmergencyCar(Dir::CD_West, car);
        RoadWarningUI& west = *signs[3];
        EXPECT_TRUE(west.object().activeOwn());
        // Takes the first active arrow in the order straight, left, right, and "none" if no arrow
        // is lit.
        const std::string shown = west.straightArrow->activeOwn() ? "straight"
                                  : west.leftArrow->activeOwn()   ? "left"
                                  : west.rightArrow->activeOwn()  ? "right"
                                                                  : "none";
        EXPECT_EQ(shown, c.arrow);
        EXPECT_FALSE(signs[0]->object().activeOwn()) << "the other roads stay clear";
    }
    // West is still up from the last row, so two signs are showing when DismissActive runs; the
    // second was never shown and keeps its flag.
    icons.ShowIcon(Dir::CD_North);
    icons.DismissActive();
    EXPECT_FALSE(signs[0]->canChangeScale || signs[3]->canChangeScale) << "every shown sign shrinks away";
    EXPECT_TRUE(signs[1]->canChangeScale) << "a hidden one is left alone";
    icons.HideAll();
    for (RoadWarningUI* s : signs) EXPECT_FALSE(s->object().activeOwn());
}

TEST_F(InRoundDisplay, APlayersNameNeverReadsAsTagsAndShowsInUpperCase) {
    struct Case {
        const char* stored;
        const char* visible;
    };
    for (const Case& c : {Case{"Guest", "GUEST"}, Case{"<b>bob</b>", "<B>BOB</B>"},
                          Case{"<sprite=3><color=#FF0000>x", "<SPRITE=3><COLOR=#FF0000>X"}, Case{"a<>b", "A<>B"}}) {
        SCOPED_TRACE(c.stored);
        const std::string shown = PlayerLicenseDisplay::ShownName(c.stored);
        std::string visible;
        for (const engine::ui::RichSpan& s : engine::ui::RichText::parse(shown, true)) {
            EXPECT_EQ(s.sprite, -1);
            EXPECT_FALSE(s.bold || s.color);
            visible += s.text;
        }
        std::string stripped;
        // Skips the three bytes of the zero-width space, i += 2 here plus the loop's own ++i,
        // because it takes up no room on screen and must not count as a visible character.
        for (size_t i = 0; i < visible.size(); ++i)
            if (visible.compare(i, 3, "\xE2\x80\x8B") == 0) i += 2; else stripped += visible[i];
        EXPECT_EQ(stripped, c.visible) << "every character is there to see";
    }
    // The zero-width space goes right after the opening bracket, which is what keeps the parser
    // from seeing a tag; the closing bracket is left as it is.
    EXPECT_EQ(RichTextEscape::Escape("<i>"), "<\xE2\x80\x8Bi>");
}

}  // namespace
