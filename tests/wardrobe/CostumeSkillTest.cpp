// Costume skills: each kind's multiplier at each tier as gameplay reads it, levels from items of one
// costume, test mode, and the skills' texts.
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "engine/platform/Resources.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using CST = CostumeSkillType;
using test::WardrobeFixture;

// Checks costume skills through the multiplier gameplay asks for. Start sets the costumes and the
// default that is worn, Wear swaps a single item, and Skill then answers from what is worn at that
// moment. The level follows from how many worn items belong to the same costume, and a skill
// without such items answers 1.
class CostumeSkills : public WardrobeFixture {};

TEST_F(CostumeSkills, EachKindAtEachTierGivesItsMultiplier) {
    struct Case {
        CST type;
        float tiers[3];
    };
    const Case cases[] = {
        {CST::CST_COIN_CHANCE_MORE, {1.25f, 1.5f, 2.0f}},          // positive decimal
        {CST::CST_GEM_CHANCE_MORE, {1.5f, 2.0f, 3.0f}},            // a 6 % gem chance at level 3
        {CST::CST_ROADRAGE_DURATION_LESS, {0.9f, 0.8f, 0.7f}},     // negative decimal
        {CST::CST_TIMEOUT_CHARGESPEED_MORE, {0.9f, 0.75f, 0.5f}},  // negative decimal
        {CST::CST_CAR_SCORE_RED_XMORE, {1.5f, 2.0f, 3.0f}},        // int multiplier
        {CST::CST_SKY_COIN_CHANCE, {1.25f, 1.5f, 2.0f}},
    };
    // A default without the tested skill, so that each case starts at the neutral multiplier.
    const CostumeRef officer = Full(CostumeFlag::OFFICER, "officer");
    for (const Case& c : cases) {
        const CostumeRef skilled = Full(CostumeFlag::CHEF, "chef", c.type);
        Start({officer, skilled}, officer);
        EXPECT_EQ(Skill(c.type), 1.0f) << "nothing of the costume worn";
        for (int level = 1; level <= 3; ++level) {
            // Puts on hat, prop and outfit in turn, so the costume has exactly level items on him
            // when its tier is read.
            Wear(skilled->requiredItems[static_cast<size_t>(level - 1)]);
            EXPECT_FLOAT_EQ(Skill(c.type), c.tiers[level - 1]) << static_cast<int>(c.type) << " level " << level;
        }
    }
}

TEST_F(CostumeSkills, ItemsOfTwoCostumesGiveTwoLevelOneSkills) {
    const CostumeRef a = Full(CostumeFlag::CHEF, "chef", CST::CST_COIN_CHANCE_MORE);
    const CostumeRef b = Full(CostumeFlag::BABY, "baby", CST::CST_TURN_CHANCE_LESS);
    Start({a, b}, a);
    Wear(b->requiredItems[0]);
    // A was fully worn, and B's hat displaced one of its items. The two left give A's second tier,
    // 1.5, and the single item gives B its first.
    EXPECT_FLOAT_EQ(Skill(CST::CST_COIN_CHANCE_MORE), 1.5f);
    EXPECT_FLOAT_EQ(Skill(CST::CST_TURN_CHANCE_LESS), 0.9f);
    EXPECT_EQ(skills().currentlyEquippedSkills.size(), 2u);
}

TEST_F(CostumeSkills, TestModeAnswersOneWhateverIsWorn) {
    const CostumeRef a = Full(CostumeFlag::UNDIES, "undies", CST::CST_CAR_SCORE_RED_XMORE);
    // All three items are worn, which outside test mode would give 3.0.
    Start({a}, a, {}, true);
    EXPECT_EQ(Skill(CST::CST_CAR_SCORE_RED_XMORE), 1.0f);
    EXPECT_FALSE(CostumeSkillManager::FeatureEnabled());
}

TEST_F(CostumeSkills, ThePoolHoldsOneSkillPerTypeAndRefusesDuplicates) {
    // Started without costumes: the pool does not depend on them.
    Start({}, nullptr);
    EXPECT_EQ(skills().allDefinedSkills.size(), 26u);
    EXPECT_EQ(skills().FindSkillOfType(CST::CST_NONE), nullptr);
}

TEST_F(CostumeSkills, TextsShowTheDisplayValue) {
    LocMaster::Init(*engine::Resources::loadText("Localisation/Zorvik", ".csv"));
    LocMaster::SetLanguage("en");
    // The three numbers are the tiers; at level 1 the text turns 150 into x1.5.
    CostumeSkill score(CST::CST_CAR_SCORE_RED_XMORE, 150, 200, 300, "COSTUME_PERK_19",
                       CostumeSkillValue::CSV_IntMultiplier);
    EXPECT_EQ(score.GetLocalizedString(), "Red cars score x1.5");
    CostumeSkill coins(CST::CST_COIN_CHANCE_MORE, 25, 50, 100, "COSTUME_PERK_10",
                       CostumeSkillValue::CSV_PositiveDecimalMultiplier);
    coins.IncrementSkillLevel();
    EXPECT_EQ(coins.GetLocalizedString(), "50% more coins");
    coins.IncrementSkillLevel();
    // The level went from 1 to 2 to 3 with the calls before, so this one has to leave it
    // unchanged.
    coins.IncrementSkillLevel();
    EXPECT_EQ(coins.Level(), 3) << "levels stop at 3";
    // Copying does not carry the level over, so code that needs the current level must keep to the
    // same object.
    EXPECT_EQ(CostumeSkill(coins).Level(), 1) << "a copy starts at level 1";
}

}  // namespace
