/*
 * Checks which sound a call to the static UIFeedback::SFX starts, and which component serves it.
 * SFX takes a positive flag and an error flag; Instance finds a component when first asked and
 * keeps it until that one is destroyed. The tests read the outcome from the audio record, which
 * holds the name and position of a started clip.
 */
#include <gtest/gtest.h>

#include "core/UIFeedback.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "tests/core/SoundGroupFixture.h"

using namespace engine;
using QvLib::SFXGroup;

namespace {

class UIFeedbackTest : public test::SoundGroupFixture {
  protected:
    // Each group gets a single clip of its own, so the clip's name tells which group played.
    UIFeedback& makeFeedback(const char* name = "Canvas") {
        auto& fb = world->create(name).add<UIFeedback>();
        fb.PositiveFeedbackSFX = group({"Yes"});
        fb.NegativeFeedbackSFX = group({"No"});
        fb.ErrorSFX = group({"Oops"});
        return fb;
    }
    std::string lastClip() const {
        const AudioRecord* r = rec.last(AudioEvent::Start);
        return r ? r->clip : "";
    }
};

TEST_F(UIFeedbackTest, TheErrorSoundWinsThenPositiveOrNegative) {
    makeFeedback();
    struct Case {
        bool positive, error;
        const char* clip;
    };
    for (const Case c : {Case{true, false, "Yes"}, Case{false, false, "No"}, Case{true, true, "Oops"},
                         Case{false, true, "Oops"}}) {
        // Without this, a case that played nothing would be judged on the sound of the case
        // before.
        rec.clear();
        UIFeedback::SFX(c.positive, c.error);
        EXPECT_EQ(lastClip(), c.clip) << "positive " << c.positive << ", error " << c.error;
        ASSERT_NE(rec.last(AudioEvent::Start), nullptr);
        EXPECT_EQ(rec.last(AudioEvent::Start)->position, Vec3(0.0f));
    }
}

TEST_F(UIFeedbackTest, AnUnsetGroupOrNoInstancePlaysNothing) {
    // This call finds no component in the world; the later one finds a component whose group is
    // unset.
    UIFeedback::SFX(true);
    EXPECT_EQ(UIFeedback::Instance(), nullptr);
    auto& fb = makeFeedback();
    fb.NegativeFeedbackSFX.reset();
    UIFeedback::SFX(false);
    EXPECT_EQ(rec.count(AudioEvent::Start), 0);
    EXPECT_EQ(objectsNamed("TempAudio (No)").size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(UIFeedbackTest, TheInstanceIsFoundOnFirstUseAndAgainAfterItIsGone) {
    auto& first = makeFeedback("Menu");
    first.object().setActive(false);
    EXPECT_EQ(UIFeedback::Instance(), &first) << "an inactive one still serves";
    auto& second = makeFeedback("Game");
    EXPECT_EQ(UIFeedback::Instance(), &first) << "cached";
    // No frame runs before the next check, so the cached instance must be given up as soon as
    // destroy returns.
    world->destroy(first.object());
    EXPECT_EQ(UIFeedback::Instance(), &second);
}

TEST_F(UIFeedbackTest, TheShippedGroupsAreInterfaceSounds) {
    auto& fb = world->create("Canvas").add<UIFeedback>();
    fb.LoadShippedGroups();
    for (const auto& g : {fb.PositiveFeedbackSFX, fb.NegativeFeedbackSFX, fb.ErrorSFX}) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetSFXType(), SFXGroup::SFXType::UI) << g->name;
        EXPECT_FALSE(g->Clips.empty()) << g->name;
    }
    // The error group still plays because its type is UI, as checked above.
    QvLib::QvAudio::MuteEffects(true);
    UIFeedback::SFX(false, true);
    EXPECT_EQ(rec.count(AudioEvent::Start), 1) << "muting effects leaves the interface sounds";
    EXPECT_EQ(log.records().size(), 0u);
}

}  // namespace
