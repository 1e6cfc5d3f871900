// The in-round display's parts: the coin counter's halving steps and their sounds, the car counter's
// fill, and a player's name that can never be read as rich-text tags.
#include <gtest/gtest.h>

#include "core/RichTextEscape.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiCanvas.h"
#include "round/CarCounter.h"
#include "round/CoinCounter.h"
#include "round/PlayerLicenseDisplay.h"
#include "tests/core/SoundGroupFixture.h"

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
    for (const Case& c : {Case{10, 25, 0.4f}, Case{0, 30, 0.0f}, Case{29, 30, 29.0f / 30.0f}, Case{30, 30, 1.0f},
                          Case{5, 0, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.target));
        EXPECT_FLOAT_EQ(CarCounter::Fill(c.current, c.target), c.fill);
    }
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
        for (size_t i = 0; i < visible.size(); ++i)
            if (visible.compare(i, 3, "\xE2\x80\x8B") == 0) i += 2; else stripped += visible[i];
        EXPECT_EQ(stripped, c.visible) << "every character is there to see";
    }
    EXPECT_EQ(RichTextEscape::Escape("<i>"), "<\xE2\x80\x8Bi>");
}

}  // namespace
