// The emergency variants and their bank: the deck and its skill extras under a seeded shuffle, the
// debug choice, the layouts' slots, and the shipped assets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/platform/Resources.h"
#include "tests/support/RoundFixture.h"
#include "traffic/emergencies/ChasingHerd_EmergencySettings.h"
#include "traffic/emergencies/ChickenGroup_EmergencySettings.h"
#include "traffic/emergencies/Convoy_EmergencySettings.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/GenericChaseV2_EmergencySettings.h"
#include "traffic/emergencies/QuarterMile_EmergencySettings.h"

using Settings = EmergencyBank::Settings;

namespace {

// Checks how variants are chosen and what they lay out. The fixture swaps the round's bank for
// three named variants and five named foods, so a deal can be read as a list of names and a deck
// size worked out by hand. Changes to the lists or the skill multiplier reach the deck through
// RebuildDeck, called by a test or by the start of play. The layout tests build their settings
// directly, and the last test uses a fresh bank with its own contents.
std::shared_ptr<EmergencySettings> Named(const std::string& name) {
    auto s = std::make_shared<Convoy_EmergencySettings>();
    s->name = name;
    return s;
}

// Keeps the slot order, so a comparison checks the sequence of the layout as well as its
// distances.
std::vector<float> Offsets(const std::vector<EmergencyCar>& layout) {
    std::vector<float> out;
    for (const auto& slot : layout) out.push_back(slot.starting_offset);
    return out;
}

class EmergencyBankTest : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        bank = mode().Events().emergencyBank.get();
        ASSERT_NE(bank, nullptr);
        a = Named("A");
        b = Named("B");
        c = Named("C");
        bank->bank = {a, b, c};
        bank->foodBank = {Named("Food1"), Named("Food2"), Named("Food3"), Named("Food4"), Named("Food5")};
        // With no ghosts or chickens to draw from, the deck can grow only by food, which keeps the
        // expected sizes simple.
        bank->ghostBank.clear();
        bank->chickenBank.clear();
        bank->debugEmergency = nullptr;
    }
    // Each call advances the bank's place in the deck, so two calls in a row continue the same
    // round and do not start it again.
    std::vector<std::string> Deal(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(bank->GetRandomEmergencySetting()->name);
        return out;
    }
    EmergencyBank* bank = nullptr;
    Settings a, b, c;
};

TEST_F(EmergencyBankTest, DealsEveryVariantOnceBeforeAnyComesAgainAndADebugVariantEveryTime) {
    // The shuffle draws from its own seeded stream, so the seed must be set right before
    // RebuildDeck for the order to repeat.
    engine::Random::shuffle().seed(11);
    bank->RebuildDeck();
    const std::vector<std::string> first = Deal(3);
    // The sets are compared because the shuffled order itself is not fixed here; three different
    // names in three deals mean that none was repeated.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"A", "B", "C"}));
    // The deck is not shuffled again when it runs out, so the second pass repeats the first name
    // by name.
    EXPECT_EQ(Deal(3), first) << "round robin in the shuffled order";
    engine::Random::shuffle().seed(11);
    bank->RebuildDeck();
    EXPECT_EQ(Deal(3), first) << "the same seed shuffles the same deck";

    bank->SetDebugEmergency("B");
    EXPECT_TRUE(bank->UsingDebugEmergency());
    EXPECT_EQ(Deal(3), (std::vector<std::string>{"B", "B", "B"}));
    bank->SetDebugEmergency("Nothing by that name");
    EXPECT_EQ(bank->debugEmergency, b) << "an unknown name leaves the choice as it was";
    // The name None clears the choice, unlike an unknown name, which keeps B.
    bank->SetDebugEmergency("None");
    EXPECT_FALSE(bank->UsingDebugEmergency());
}

TEST_F(EmergencyBankTest, ExtrasFollowTheWornSkillRoundedHalfToEvenWithinZeroToFive) {
    struct Case {
        float multiplier;
        int extras;
    };
    // The extras are the part of the multiplier above one, times five. 1.5 gives 2.5, and half to
    // even makes that 2 where rounding up would make 3. 1.7 gives about 3.5 and so 4, 3.0 gives 10
    // and is capped at 5, and 0.5 falls below zero and is held at 0. Values that are not finite
    // give no extras, so infinity yields 0 and not the cap.
    const Case cases[] = {{1.0f, 0}, {1.5f, 2}, {1.7f, 4}, {3.0f, 5}, {0.5f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(EmergencyBank::ExtraCount(k.multiplier, 5), k.extras) << k.multiplier;
        bank->skillMultiplier = [&](CostumeSkillType t) {
            // Only the food skill is raised; a neutral 1.0 for the others adds nothing.
            return t == CostumeSkillType::CST_FOOD_MORE ? k.multiplier : 1.0f;
        };
        bank->RebuildDeck();
        // Three base variants plus the extras: a multiplier of 1.7 makes a deck of 7.
        EXPECT_EQ(bank->_sessionBank.size(), 3u + static_cast<size_t>(k.extras)) << k.multiplier;
    }
}

TEST_F(EmergencyBankTest, TheDeckIsRebuiltWithTheWornSkillsWhenPlayBegins) {
    bank->skillMultiplier = [](CostumeSkillType t) { return t == CostumeSkillType::CST_FOOD_MORE ? 1.5f : 1.0f; };
    StartRound();
    // The multiplier was set without a rebuild, so the two extra foods, 3 + 2 = 5, can only come
    // from the rebuild at the start of play.
    EXPECT_EQ(bank->_sessionBank.size(), 5u);
}

TEST_F(EmergencyBankTest, AnEmptyBankDealsNoneAndAJobsVariantComesWhileTheJobAsksForIt) {
    const Settings job = Named("Job");
    bank->jobOverrideEmergency = job;
    bank->overrideEventBasedOnJob = [] { return true; };
    EXPECT_EQ(bank->GetRandomEmergencySetting(), job);
    bank->bank.clear();
    // The job still asks for its variant here, so an empty bank takes precedence over the job. The
    // deck is not rebuilt in between either.
    EXPECT_EQ(bank->GetRandomEmergencySetting(), nullptr);
}

TEST_F(EmergencyBankTest, LayoutsPlaceTheirSlotsAsTheVariantsSay) {
    ChickenGroup_EmergencySettings flock;
    flock.rowCount = 3;
    flock.distanceBetweenRows = 2.5f;
    flock.leftRightOffset = 1.0f;
    // Each row has one slot at its base and two set back by the offset of 1.0. The step between
    // rows is 3 * 2.5 = 7.5, so raising the row count also spreads the rows.
    EXPECT_EQ(Offsets(flock.GetEmergencyLayout()),
              (std::vector<float>{0.0f, 1.0f, 1.0f, 7.5f, 8.5f, 8.5f, 15.0f, 16.0f, 16.0f}))
        << "rows stand row count times the row distance apart";

    ChasingHerd_EmergencySettings herd;
    herd.chaseeChases = true;
    const auto h = herd.GetEmergencyLayout();
    // The slot at offset 0 comes last in the list and is the one with the police indicator; the
    // others start 18 or more from it.
    EXPECT_EQ(Offsets(h), (std::vector<float>{18.0f, 21.0f, 22.0f, 0.0f}));
    EXPECT_TRUE(h[0].useCentralLane);
    EXPECT_EQ(h[3].indicatorState, BriskoTools::IndicatorState::IS_PoliceIndicator);

    QuarterMile_EmergencySettings race;
    // A fixed order is needed because the checks below tell the two slots apart by index.
    race.randomizeOrder = false;
    const auto q = race.GetEmergencyLayout();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(q[0].lhs && q[0].turns && q[1].lhs && q[1].turns);
    EXPECT_EQ(q[0].indicatorState, BriskoTools::IndicatorState::IS_NoIndicator) << "the flag reads the other way";
    EXPECT_EQ(q[1].indicatorState, BriskoTools::IndicatorState::IS_LeftIndicator);

    GenericChaseV2_EmergencySettings empty;
    EXPECT_TRUE(empty.GetEmergencyLayout().empty()) << "no templates, no slots, and no lanes is no fault";
}

TEST_F(EmergencyBankTest, EndSoundIsAlwaysTheGroupsFirstClip) {
    auto variant = Named("Sounds");
    // The loaded group is copied, so the variant holds a group of its own.
    auto group = std::make_shared<QvLib::SFXGroup>(*QvLib::SFXGroup::Load("Audio/Groups/HornShort"));
    // With a single clip the check below would pass whatever the choice; it takes two to show that
    // the first is preferred.
    ASSERT_GE(group->Clips.size(), 2u);
    variant->eventEndSFX = group;
    // Repeated because one call could hit the first clip by luck. An even pick between two clips
    // would pass all ten about once in 1024 runs.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(variant->GetRandomEndSFX(), group->Clips.front());
}

TEST_F(EmergencyBankTest, TheShippedBankHoldsEveryKindAndNoVariantOutlastsItsWindow) {
    // A new bank is used because SetUp has overwritten the lists of the round's own one.
    EmergencyBank& shipped = world->create("ShippedBank").add<EmergencyBank>();
    std::set<std::string> kinds;
    for (const auto& list : {shipped.bank, shipped.foodBank, shipped.ghostBank, shipped.chickenBank}) {
        for (const Settings& s : list) {
            // Must stop the test on null, since typeid on a dereferenced null pointer throws and
            // the lines below read through it.
            ASSERT_NE(s, nullptr);
            // typeid looks at the object behind the base pointer, so variants of one class count
            // once however many lists they are in.
            kinds.insert(typeid(*s).name());
            EXPECT_LE(s->eventDuration, 8.5f) << s->name << ": a rush hour would cut it short";
            EXPECT_TRUE(s->eventTriggerSFX && s->eventDurationSFX && s->eventEndSFX) << s->name;
            for (const EmergencyCar& slot : s->GetEmergencyLayout()) EXPECT_TRUE(slot.car) << s->name;
        }
    }
    EXPECT_EQ(kinds.size(), 8u) << "every kind of variant is in use";
    // The debug choice looks in the bank only: food on wheels can be watched on purpose too.
    for (const Settings& food : shipped.foodBank) {
        shipped.SetDebugEmergency(food->name);
        EXPECT_TRUE(shipped.UsingDebugEmergency()) << food->name << " cannot be chosen by name";
        // The reset matters: an unknown name leaves the earlier choice standing, so without it a
        // food missing from the bank would pass on the strength of the one before.
        shipped.SetDebugEmergency("None");
    }
    EXPECT_NE(shipped.tutorialEmergency, nullptr);
    EXPECT_NE(shipped.jobOverrideEmergency, nullptr);
    // Checked last so that messages logged while the bank was created, its layouts built and its
    // names looked up are all counted.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

}  // namespace
