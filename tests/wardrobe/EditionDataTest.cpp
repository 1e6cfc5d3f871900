// The editions' wardrobe data as shipped: every costume of flags 1 to 25 once and in order, three
// items each, names in every language, a model for every item, skills that some rule reads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/BuildOptions.h"
#include "core/LocMaster.h"
#include "engine/platform/Resources.h"
#include "progression/SettingsMenu.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/ItemModels.h"

namespace {

using CST = CostumeSkillType;

// Adds nothing to the base fixture, whose log and world the tests use.
class EditionData : public test::WorldFixture {};

// Runs the same checks on each edition. An ASSERT ends the whole test where going on would be
// pointless, while an EXPECT notes the failure and continues with the next costume or item.
TEST_F(EditionData, EveryEditionListsTheTwentyFiveCostumesWithTheirItemsNamesAndModels) {
    LocMaster::Init(*engine::Resources::loadText("Localisation/Zorvik", ".csv"));
    // Skills that no rule of the game reads are never authored.
    const std::set<CST> read = {CST::CST_TURN_CHANCE_LESS,         CST::CST_HAZARD_FREQUENCY_LESS,
                                CST::CST_RUSHHOUR_FREQUENCY_LESS,  CST::CST_ROADRAGE_DURATION_LESS,
                                CST::CST_TIMEOUT_CHARGESPEED_MORE, CST::CST_TIMEOUT_DURATION_MORE,
                                CST::CST_COIN_CHANCE_MORE,         CST::CST_CRASHCOIN_CHANCE_MORE,
                                CST::CST_NEARMISSCOIN_CHANCE_MORE, CST::CST_GEM_CHANCE_MORE,
                                CST::CST_FOOD_MORE,                CST::CST_CHICKENS_MORE,
                                CST::CST_GHOSTS_MORE,              CST::CST_CAR_SCORE_RED_XMORE,
                                CST::CST_CAR_SCORE_BLUE_XMORE,     CST::CST_CAR_SCORE_LORRY_XMORE,
                                CST::CST_TIMEOUT_SCORE_XMORE,      CST::CST_STOP_COIN_CHANCE_MORE,
                                CST::CST_SKY_COIN_CHANCE};
    for (const char* path : {"Options/Version_Worldwide", "Options/Version_China", "Options/Version_Test"}) {
        auto edition = engine::Resources::loadAsset<VersionOptions>(path);
        ASSERT_TRUE(edition) << path;
        ASSERT_EQ(edition->costumes.size(), 25u) << path;
        ASSERT_FALSE(edition->defaultCostume.empty());
        // Starts empty for each edition, so item keys must be unique within one edition but may
        // recur in another.
        std::set<std::string> keys;
        int flag = 1;
        for (const std::string& cp : edition->costumes) {
            auto c = engine::Resources::loadAsset<Costume>(cp);
            ASSERT_TRUE(c) << cp;
            // The counter rises with each costume, so the first needs flag 1 and the last flag 25;
            // a swap, gap or repeat fails at the costume concerned.
            EXPECT_EQ(static_cast<int>(c->costumeFlag), flag++) << cp;
            EXPECT_TRUE(read.contains(c->skillType)) << cp;
            // Exactly three items, together with one found for each of the three types below,
            // means one hat, one prop and one outfit.
            ASSERT_EQ(c->requiredItems.size(), 3u) << cp;
            for (ItemType t : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit})
                EXPECT_NE(c->GetItem(t), nullptr) << cp;
            for (const ItemRef& i : c->requiredItems) {
                // The second value of insert is false if the key was already there, which exposes
                // two items that share a serialisation string.
                EXPECT_TRUE(keys.insert(i->GetSerializationString()).second) << i->GetSerializationString();
                EXPECT_FALSE(i->visualObject.empty());
                EXPECT_TRUE(i->onSelectSFX) << i->displayName;
                EXPECT_TRUE(i->model.is_object()) << i->displayName;
                for (const char* lang : SettingsMenu::lang_array) {
                    // The language is global state that HasIdentifier reads, so it is set before
                    // each pair of lookups and stays at the last one afterwards.
                    LocMaster::__language_id = lang;
                    EXPECT_TRUE(LocMaster::HasIdentifier(i->displayName)) << i->displayName << " " << lang;
                    EXPECT_TRUE(LocMaster::HasIdentifier(c->displayName)) << c->displayName << " " << lang;
                }
            }
        }
    }
    // Covers everything loaded above: a warning from any asset fails the test even if all the
    // checks passed.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(EditionData, EveryItemGetsAPreviewModelTemplate) {
    auto edition = engine::Resources::loadAsset<VersionOptions>("Options/Version_Worldwide");
    ASSERT_TRUE(edition);
    // Must run before the lookups, because it registers the templates that findTemplate searches
    // by name.
    ItemModels::RegisterAll(*world, *edition);
    for (const std::string& cp : edition->costumes)
        for (const ItemRef& i : engine::Resources::loadAsset<Costume>(cp)->requiredItems)
            EXPECT_NE(world->findTemplate(i->visualObject), nullptr) << i->visualObject;
    // The coin item has its own asset path and belongs to no costume in the loop, so it is checked
    // separately.
    EXPECT_NE(world->findTemplate(engine::Resources::loadAsset<EquippableItem>(ItemModels::kCoinItem)->visualObject),
              nullptr);
}

}  // namespace
