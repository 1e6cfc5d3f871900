// The item model: list order and shared items, the prize box's next item, wearing and its saves.
#include <gtest/gtest.h>

#include "core/Extensions.h"
#include "engine/core/Random.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using test::WardrobeFixture;
using Flag = CostumeFlag;

class ItemModel : public WardrobeFixture {
  protected:
    // Officer is the default; Chef and Santa share Santa's prop.
    void SetUp() override {
        // Full puts hat, prop and outfit at indices 0, 1 and 2, and the tests pick items by those
        // positions.
        officer = Full(Flag::OFFICER, "officer");
        chef = Full(Flag::CHEF, "chef");
        // Santa receives the very same prop object that Chef holds, not a copy, so unlocking it
        // through either costume shows in both.
        santa = Make(Flag::SANTA, {Item(ItemType::IT_Hat, "santa"), chef->requiredItems[1],
                                    Item(ItemType::IT_Outfit, "santa")});
        Start({officer, chef, santa}, officer);
    }
    CostumeRef officer, chef, santa;
};

// Three costumes of three items give nine entries, with the shared prop at positions 4 and 7. The
// default's three are owned, which leaves 6 locked. Unlocking the shared prop moves both of its
// entries at once: 3 + 2 = 5 owned and 9 - 5 = 4 locked.
TEST_F(ItemModel, ListsKeepTheirOrderAndASharedItemIsListedAndCountedTwice) {
    std::vector<const EquippableItem*> expected;
    for (const CostumeRef& c : {officer, chef, santa})
        for (const ItemRef& i : c->requiredItems) expected.push_back(i.get());
    std::vector<const EquippableItem*> listed;
    for (const ItemRef& i : ItemManagement::AvailableItems()) listed.push_back(i.get());
    // Compares pointers, so an equal copy of an item would not pass.
    EXPECT_EQ(listed, expected);
    const EquippableItem* shared = chef->requiredItems[1].get();
    // An item held by two costumes answers with the one that comes first in the list, here Chef
    // before Santa.
    EXPECT_EQ(ItemManagement::CostumeFromItem(shared), chef.get());
    EXPECT_EQ(ItemManagement::GetRemainingLockedItems(), 6);
    shared->Unlock();
    EXPECT_EQ(ItemManagement::UnlockedItems(), 5);
    EXPECT_EQ(ItemManagement::GetRemainingLockedItems(), 4);
    // Two items of one slot with the same id share their stored state.
    EXPECT_TRUE(Item(ItemType::IT_Prop, "chef")->IsUnlocked());
    // The slot is part of the stored identity: the prop with id "chef" is owned, yet the hat with
    // the same id is not.
    EXPECT_FALSE(Item(ItemType::IT_Hat, "chef")->IsUnlocked());
}

TEST_F(ItemModel, ANewPlayerWearsAndStoresTheDefaultCostume) {
    EXPECT_EQ(ItemManagement::CurrentCostume(), officer.get());
    EXPECT_EQ(ItemManagement::currentHat(), officer->requiredItems[0].get());
    // The stored text joins the slot and the item's id in lower case, here "hat" and "officer".
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kHatKey, ""), "item_hat_officer");
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kPropKey, ""), "item_prop_officer");
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kOutfitKey, ""), "item_outfit_officer");
    // Defaults are owned whatever the store says.
    officer->requiredItems[0]->Lock();
    // Lock was called just before, so this holds only because belonging to the default costume
    // outranks the stored state.
    EXPECT_TRUE(officer->requiredItems[0]->IsUnlocked());
}

TEST_F(ItemModel, ItemsOfAnOwnedFromTheStartCostumeAreAlwaysOwned) {
    // Starts over on a fresh world and store, this time passing Chef in the list of costumes owned
    // from the start.
    Start({officer, chef, santa}, officer, {chef});
    for (const ItemRef& i : chef->requiredItems) EXPECT_TRUE(i->IsUnlocked());
    // Checks Santa's hat rather than the prop, which is Chef's object and therefore owned here.
    EXPECT_FALSE(santa->requiredItems[0]->IsUnlocked());
}

TEST_F(ItemModel, WearingOwnedItemsSavesThemAndARestartWearsThemAgain) {
    // Ownership has to come first: a locked item can be worn but is not stored, so the restart
    // below would bring back the old choice.
    for (const ItemRef& i : chef->requiredItems) i->Unlock();
    Wear(chef->requiredItems[0]);
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kHatKey, ""), "item_hat_chef");
    // Chef's hat over Officer's prop and outfit completes no costume, and a mix like this reports
    // NONE.
    EXPECT_EQ(ItemManagement::GetCurrentCostumeFlag(), Flag::NONE);
    EXPECT_TRUE(ItemManagement::IsUsingCostume(Flag::NONE));
    Wear(chef->requiredItems[1]);
    Wear(chef->requiredItems[2]);
    EXPECT_EQ(ItemManagement::GetCurrentCostumeFlag(), Flag::CHEF);
    Restart();
    // The flag is worked out from three separately stored slots, so Chef returns only if each of
    // them was saved and loaded.
    EXPECT_EQ(ItemManagement::GetCurrentCostumeFlag(), Flag::CHEF);
}

TEST_F(ItemModel, ALockedItemIsWornButNotStoredAndARestartPutsBackTheStoredOne) {
    // None of Santa's items is owned, so this wears a hat the player has only on trial.
    Wear(santa->requiredItems[0]);
    EXPECT_EQ(ItemManagement::currentHat(), santa->requiredItems[0].get());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "[ ItemManagement ] Equipped Item: ITEM_hat_santa. Locked:True"));
    // The store still holds the hat that the first launch saved, and that is what the restart
    // reads.
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kHatKey, ""), "item_hat_officer");
    Restart();
    EXPECT_EQ(ItemManagement::currentHat(), officer->requiredItems[0].get());
}

// Ownership is checked when the choice is loaded. A choice that fails the check is replaced on the
// player but not in the store, so it can return later.
TEST_F(ItemModel, AStoredChoiceThatIsNoLongerOwnedLoadsTheDefaultAndKeepsTheStore) {
    chef->requiredItems[0]->Unlock();
    Wear(chef->requiredItems[0]);
    chef->requiredItems[0]->Lock();
    Restart();
    EXPECT_EQ(ItemManagement::currentHat(), officer->requiredItems[0].get());
    // Had the fallback been saved as well, this would read "item_hat_officer" and the second
    // restart could not bring Chef's hat back.
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kHatKey, ""), "item_hat_chef");
    // Once owned again, the stored choice comes back on.
    chef->requiredItems[0]->Unlock();
    Restart();
    EXPECT_EQ(ItemManagement::currentHat(), chef->requiredItems[0].get());
}

TEST_F(ItemModel, AStoredChoiceOfAnotherSlotOrNoItemFallsBackToTheDefault) {
    // Names a real item that the player owns, so only the slot check can turn it down. The next
    // line covers the other case, an id that matches no item.
    SaveManager::SetString(ItemManagement::kHatKey, "item_prop_officer");
    SaveManager::SetString(ItemManagement::kPropKey, "item_prop_nothing");
    Restart();
    EXPECT_EQ(ItemManagement::currentHat(), officer->requiredItems[0].get());
    EXPECT_EQ(ItemManagement::currentProp(), officer->requiredItems[1].get());
}

TEST_F(ItemModel, WearingWithSkillChecksOverriddenKeepsThePreviousSkills) {
    const CostumeRef maestro = Full(Flag::MAESTRO, "maestro", CostumeSkillType::CST_TIMEOUT_DURATION_MORE);
    Start({officer, maestro}, officer);
    // The second argument skips the skill update. The three pieces still complete Maestro, but its
    // timeout skill stays out and the multiplier remains at 1.
    for (const ItemRef& i : maestro->requiredItems) Wear(i, true);
    EXPECT_EQ(ItemManagement::GetCurrentCostumeFlag(), Flag::MAESTRO);
    EXPECT_EQ(Skill(CostumeSkillType::CST_TIMEOUT_DURATION_MORE), 1.0f);
}

TEST_F(ItemModel, LevelQueries) {
    // Officer is made with the default level 0, so the list holds one costume at level 0 and one
    // at level 4.
    const CostumeRef late = Full(Flag::BABY, "baby", CostumeSkillType::CST_NONE, 4);
    Start({officer, late}, officer);
    EXPECT_TRUE(ItemManagement::CostumeIsUnlockedAtLevel(4));
    EXPECT_FALSE(ItemManagement::CostumeIsUnlockedAtLevel(3));
    EXPECT_FALSE(ItemManagement::CostumeIsUnlockedAtLevel(0)) << "level 0 never counts, though Officer has it";
    // The required level itself is enough: 4 passes and 3 does not. A null item fails at any
    // level, even 9.
    EXPECT_TRUE(ItemManagement::PlayerMeetsItemLevel(late->requiredItems[0].get(), 4));
    EXPECT_FALSE(ItemManagement::PlayerMeetsItemLevel(late->requiredItems[0].get(), 3));
    EXPECT_FALSE(ItemManagement::PlayerMeetsItemLevel(nullptr, 9));
}

// ---- The prize box's next item ----------------------------------------------------------------------

class LockedItemPick : public WardrobeFixture {
  protected:
    // Four costumes without shared items give twelve entries, three of them owned at the start.
    // The last case below, with 11 owned, therefore leaves a single candidate.
    void SetUp() override {
        officer = Full(Flag::OFFICER, "officer");
        Start({officer, Full(Flag::CHEF, "chef"), Full(Flag::SANTA, "santa"), Full(Flag::SNOW, "snow")}, officer);
    }
    // Owns locked entries, in list order, until n are owned.
    void OwnUntil(int n) {
        // Counts again before each unlock, so later calls continue from what is already owned. It
        // can only add: an n below the current count fails the assertion.
        for (const ItemRef& i : ItemManagement::AvailableItems())
            if (ItemManagement::UnlockedItems() < n && !i->IsUnlocked()) i->Unlock();
        ASSERT_EQ(ItemManagement::UnlockedItems(), n);
    }
    // What the pick must give with this seed: the first candidate of the wanted slot after the same
    // shuffle, or the first candidate.
    const EquippableItem* Expected(int64_t seed, ItemType wanted) {
        std::vector<ItemRef> candidates;
        // Candidates must be gathered in list order, because the same seed gives the same shuffle
        // only for the same starting order.
        for (const ItemRef& i : ItemManagement::AvailableItems())
            if (items().ItemIsUnlockable(i.get())) candidates.push_back(i);
        // A generator of its own, so working out the expected item draws nothing from the shared
        // one that the pick uses.
        engine::Rng rng(seed);
        Extensions::Shuffle(candidates, rng);
        for (const ItemRef& i : candidates)
            if (i->type == wanted) return i.get();
        // Reached when no candidate has the wanted slot, as with IT_None. At least one candidate
        // must be left, since front() on an empty vector is undefined.
        return candidates.front().get();
    }
    CostumeRef officer;
};

TEST_F(LockedItemPick, ThreeFourAndFiveOwnedGiveAHatAPropAndAnOutfitOthersTheFirstShuffled) {
    struct Case {
        int owned;
        ItemType wanted;
    };
    // The counts must rise, because OwnUntil never takes an item away.
    const Case cases[] = {{3, ItemType::IT_Hat},   {4, ItemType::IT_Prop}, {5, ItemType::IT_Outfit},
                          {6, ItemType::IT_None},  {7, ItemType::IT_None}, {11, ItemType::IT_None}};
    for (const Case& c : cases) {
        for (int64_t seed : {1, 2, 99}) {
            OwnUntil(c.owned);
            const EquippableItem* expected = Expected(seed, c.wanted);
            // Seeded right before the pick; a draw from this generator in between would change the
            // shuffle and break the comparison.
            engine::Random::shuffle().seed(seed);
            const ItemRef pick = items().GetLockedItem();
            ASSERT_NE(pick, nullptr);
            EXPECT_EQ(pick.get(), expected) << c.owned << " owned, seed " << seed;
            if (c.wanted != ItemType::IT_None) {
                EXPECT_EQ(pick->type, c.wanted);
            }
        }
    }
}

TEST_F(LockedItemPick, WithFourOwnedAndNoPropLeftTheFirstShuffledComesWhateverItsSlot) {
    // Has two hats and no prop. The hats need different ids, as two items of one slot with the
    // same id would be unlocked together.
    const CostumeRef odd = Make(Flag::QUEST, {Item(ItemType::IT_Hat, "x"), Item(ItemType::IT_Outfit, "x"),
                                              Item(ItemType::IT_Hat, "y")});
    Start({officer, odd}, officer);
    odd->requiredItems[0]->Unlock();
    // Three default items plus the first hat make four, the count that asks for a prop. The outfit
    // and hat "y" remain as candidates.
    ASSERT_EQ(ItemManagement::UnlockedItems(), 4);
    for (int64_t seed : {3, 4, 5}) {
        const EquippableItem* expected = Expected(seed, ItemType::IT_Prop);
        engine::Random::shuffle().seed(seed);
        EXPECT_EQ(items().GetLockedItem().get(), expected);
    }
}

TEST_F(LockedItemPick, MissionBoundCostumesAreNeverPickedButStillCountAsLocked) {
    // Reports each costume but Snow as bound to an unfinished mission, which shuts Chef's and
    // Santa's six items out of the pick.
    ItemManagement::missionUnfinished = [](CostumeFlag f) { return f != Flag::SNOW; };
    const int locked = ItemManagement::GetRemainingLockedItems();
    for (int64_t seed = 0; seed < 8; ++seed) {
        engine::Random::shuffle().seed(seed);
        const ItemRef pick = items().GetLockedItem();
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(ItemManagement::CostumeFromItem(pick.get())->costumeFlag, Flag::SNOW);
    }
    // Nine stay locked, six of them bound to missions, and picking an item does not unlock it.
    EXPECT_EQ(ItemManagement::GetRemainingLockedItems(), locked);
}

TEST_F(LockedItemPick, NothingLockedLeftGivesNone) {
    for (const ItemRef& i : ItemManagement::AvailableItems()) i->Unlock();
    // With no candidates left the pick is a null reference, which callers must check for.
    EXPECT_EQ(items().GetLockedItem(), nullptr);
    EXPECT_FALSE(ItemManagement::HasMissingUnlocksFromCurrentTier());
}

}  // namespace
