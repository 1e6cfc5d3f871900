// The prize flow in the game scene: coin prizes by source, their backlog and rain, the double's
// count-up, bought and free items, rerolls and what they put back, and the offers.
#include <gtest/gtest.h>

#include <vector>

#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/UncollectedCoins.h"

using CRS = CoinRewardInfo::CoinRewardSource;

namespace {

// A test starts with the saved stage, an installed ad service and a loaded wallet. One that needs
// the moment before the wallet's load has to build the scene again itself.
class Prizes : public test::RoundFixture {
  protected:
    void SetUp() override {
        // The double and reroll offers are rewarded ads: a player past onboarding, the ad service up.
        SaveManager::SetInt(OnboardingManager::kStageKey, 2);
        // The service is initialised while this function still owns it and is then moved into Ads.
        // Save and service are both in place before Build makes the scene.
        auto ads = std::make_unique<engine::ScriptedAds>();
        ads->initialise("test", true, {});
        engine::Ads::install(std::move(ads));
        Build();
        frames(3 * 64);  // the wallet's first load is done
    }
    PrizeFlow& flow() const { return *engine::Scene::findFirst<PrizeFlow>(); }
    PrizeScreenView& view() const { return *flow()._prizeScreen; }
    CustomizationPanel& panel() const { return *CustomizationPanel::_Instance(); }
    std::string Title() const { return view().title->text(); }
    std::string Line() const { return view().prizeText->text(); }
    static int Wallet() { return CustomizationPanel::localPlayerData(); }
    // Waits for the gift to open and for the 2 s after it, then clicks the screen.
    void OpenAndTake() {
        // A failed ASSERT leaves only this helper, so the calling test would run on with the prize
        // not taken.
        ASSERT_TRUE(RunUntil([&] { return flow()._prizeExplodeSystem->Exploded(); }, 3.0));
        // 132 frames are four more than 2 s at 64 frames a second, so the click does not fall on
        // the limit itself.
        frames(2 * 64 + 4);
        tapAt(engine::Vec2(540.0f, 960.0f));
    }
    // Every coin on the road picked up.
    void PickUpAllCoins() {
        // Coins that appear during this second are still in the list taken below. The wait after
        // the loop gives the pick-ups time to reach the wallet and the backlog.
        frames(64);
        for (CoinObject* c : engine::Scene::findAll<CoinObject>())
            c->object().get<CollectableObject>()->Collect(c->transform().position());
        frames(64);
    }
};

TEST_F(Prizes, ACoinPrizesTitleComesFromItsSource) {
    struct Case {
        CRS source;
        const char* key;
    };
    const Case cases[] = {{CRS::CRS_AD, "UNBOX_SUB_01"}, {CRS::CRS_RIVAL, "JOBS_RIVALS_BEATEN"}, {CRS::CRS_NONE, ""}};
    for (const Case& c : cases) {
        // The prizes follow one another without being taken, so each call has to replace the title
        // and the coin line left by the one before.
        panel().ForceShowCoinUnlock(CoinRewardInfo(c.source, 35));
        EXPECT_TRUE(view().Shown());
        EXPECT_EQ(Title(), *c.key ? LocMaster::GetText(c.key) : std::string());
        EXPECT_EQ(Line(), "+35 <sprite=15>");
        EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    }
}

TEST_F(Prizes, ACoinPrizeIsOwedUntilItsRainedCoinsArePickedUp) {
    // The gain is measured against this value, so the test does not depend on what a new player
    // starts with.
    const int before = Wallet();
    panel().ForceShowCoinUnlock(CoinRewardInfo(CRS::CRS_AD, 35));
    // The coins enter the backlog as soon as the prize is shown, before the gift has even opened,
    // and leave it at the pick-up.
    EXPECT_EQ(UncollectedCoins::Get(), 35);
    OpenAndTake();
    ASSERT_TRUE(RunUntil([&] { return !engine::Scene::findAll<CoinObject>().empty(); }, 2.0));
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    // One object falls per coin, so a prize of 35 puts 35 objects on the road.
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 35u);
    EXPECT_EQ(UncollectedCoins::Get(), 35) << "still owed while on the road";
    PickUpAllCoins();
    EXPECT_EQ(Wallet(), before + 35);
    EXPECT_EQ(UncollectedCoins::Get(), 0);
}

TEST_F(Prizes, APrizeBeforeTheWalletsFirstLoadIsNotCreditedByThatLoad) {
    // This drops the world that SetUp prepared. The new Build is not followed by a wait, so the
    // prize arrives before the wallet has loaded.
    FreshWorld();
    Build();
    panel().ForceShowCoinUnlock(CoinRewardInfo(CRS::CR_GIFT, 100));
    frames(3 * 64);
    EXPECT_EQ(Wallet(), 0) << "the coins come with the rain, not with the load";
    EXPECT_EQ(UncollectedCoins::Get(), 100);
}

TEST_F(Prizes, ADoubledPrizeCountsUpToTwiceTheCoinsAndRainsThemAll) {
    panel().ForceShowCoinUnlock(CoinRewardInfo(CRS::CR_GIFT, 35));
    ASSERT_TRUE(RunUntil([&] { return flow()._prizeExplodeSystem->Exploded(); }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return view().DoubleOfferShown(); }, 1.0)) << "a gift's coins may be doubled";
    EXPECT_FALSE(view().RerollOfferShown());
    // The double is called directly, without playing an ad, so the lines recorded below start with
    // the first frame of the count-up.
    CustomizationPanel::DoubleCurrentCoinPrize();
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        // A line is kept only when it differs from the last one, so the frames left over after the
        // final value add nothing.
        if (shown.empty() || shown.back() != Line()) shown.push_back(Line());
    }
    // The 35 added coins come in shrinking steps: 11, 8, 5, 3, 2, 2 and then four times 1. A
    // change to the easing or its rounding shows up here as a different list.
    const std::vector<std::string> expected = {"+46 <sprite=15>", "+54 <sprite=15>", "+59 <sprite=15>",
                                               "+62 <sprite=15>", "+64 <sprite=15>", "+66 <sprite=15>",
                                               "+67 <sprite=15>", "+68 <sprite=15>", "+69 <sprite=15>",
                                               "+70 <sprite=15>"};
    EXPECT_EQ(shown, expected);
    // The backlog holds the doubled amount, 35 + 35, and the rain below is sized by the same
    // total.
    EXPECT_EQ(UncollectedCoins::Get(), 70);
    frames(2 * 64);
    tapAt(engine::Vec2(540.0f, 960.0f));
    ASSERT_TRUE(RunUntil([&] { return !engine::Scene::findAll<CoinObject>().empty(); }, 2.0));
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 70u);
}

TEST_F(Prizes, AnAdsCoinsAreNeitherDoubledNorRerolled) {
    panel().ForceShowCoinUnlock(CoinRewardInfo(CRS::CRS_AD, 35));
    ASSERT_TRUE(RunUntil([&] { return flow()._prizeExplodeSystem->Exploded(); }, 3.0));
    // 64 frames are the same second within which a gift's double offer has to appear, so an offer
    // for these coins would have shown by now.
    frames(64);
    EXPECT_FALSE(view().DoubleOfferShown());
    EXPECT_FALSE(view().RerollOfferShown());
    // The call goes past the missing button, so the flow itself has to refuse the reroll.
    CustomizationPanel::RerollCurrentItem();
    EXPECT_TRUE(flow().forcedCoinUnlock) << "a reroll on a coin prize is ignored";
}

TEST_F(Prizes, BuyingWithTooFewCoinsChangesNothing) {
    // Adding the difference leaves exactly 99 coins, one below the price of a box.
    CustomizationPanel::AddCoin(99 - Wallet());
    const int locked = ItemManagement::GetRemainingLockedItems();
    EXPECT_FALSE(panel().ForceBuyItemUnlock());
    EXPECT_EQ(Wallet(), 99);
    EXPECT_EQ(ItemManagement::GetRemainingLockedItems(), locked);
    EXPECT_FALSE(view().Shown());
}

TEST_F(Prizes, ABoughtBoxTakesTheCoinsAtOnceDropsAndOpensTheScreenAfterTheDrop) {
    CustomizationPanel::AddCoin(150 - Wallet());
    ASSERT_TRUE(panel().ForceBuyItemUnlock());
    EXPECT_EQ(Wallet(), 50);
    // The prize is copied out of the flow here, so the checks after the drop still refer to the
    // item that was bought.
    const ItemRef prize = flow()._delayedPrizeItem;
    ASSERT_NE(prize, nullptr);
    // The unlock happens with the payment, not with the screen, so it does not wait for the drop
    // to finish.
    EXPECT_TRUE(prize->IsUnlocked());
    // After 72 frames the box is on the road and the screen is still closed. The next wait adds
    // 172 + 4 frames, as 2.7 * 64 is cut to 172, and by then the screen must be open.
    frames(64 + 8);
    EXPECT_NE(world->findFirst<CollectableObject>(), nullptr) << "the box fell onto the road";
    EXPECT_FALSE(view().Shown());
    frames(static_cast<int>(2.7 * 64) + 4);
    EXPECT_TRUE(view().Shown());
    EXPECT_EQ(Title(), LocMaster::GetText("UNBOX_TITLE_01"));
    EXPECT_EQ(Line(), prize->LocalizedName());
    EXPECT_EQ(ItemManagement::WornInSlot(prize->type), prize.get()) << "worn at once";
}

TEST_F(Prizes, ARerollToAnotherSlotPutsBackWhatTheSlotWoreAndARestartKeepsIt) {
    const EquippableItem* hatBefore = ItemManagement::currentHat();
    // The seed fixes the draws that follow, so that the reroll lands in another slot. A change in
    // the number or order of draws may need another seed.
    engine::Random::shuffle().seed(5);
    CustomizationPanel::ForceUnlockAndDisplayItem();
    const ItemRef first = flow()._delayedPrizeItem;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->type, ItemType::IT_Hat) << "the first prize of a new player is a hat";
    EXPECT_EQ(ItemManagement::currentHat(), first.get());
    ASSERT_TRUE(RunUntil([&] { return view().RerollOfferShown(); }, 3.0));
    CustomizationPanel::RerollCurrentItem();
    // The new prize is looked up through the prop slot, which also proves that the reroll put it
    // on.
    const ItemRef second(ItemManagement::FindItem(ItemManagement::currentProp()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->type, ItemType::IT_Prop) << "with four owned the next is a prop";
    EXPECT_TRUE(second->IsUnlocked());
    EXPECT_FALSE(first->IsUnlocked()) << "the old prize is taken back";
    EXPECT_EQ(ItemManagement::currentHat(), hatBefore);
    // The save must name the old hat again. If it still named the first prize, a restart would try
    // to wear an item that is locked once more.
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kHatKey, ""), hatBefore->GetSerializationString());
    EXPECT_EQ(SaveManager::GetString(ItemManagement::kPropKey, ""), second->GetSerializationString());
    frames(64);
    EXPECT_FALSE(view().RerollOfferShown()) << "no second reroll";
    // The offer is gone, so this call tests the flow's own limit of one reroll: the second prize
    // must stay unlocked.
    CustomizationPanel::RerollCurrentItem();
    EXPECT_TRUE(second->IsUnlocked());
}

TEST_F(Prizes, WithNoOtherLockedItemARerollKeepsThePrize) {
    const ItemRef* keep = nullptr;
    CustomizationPanel::ForceUnlockAndDisplayItem();
    keep = &flow()._delayedPrizeItem;
    // This copy keeps the first prize even if the reroll were to write another item into the
    // flow's field.
    const ItemRef prize = *keep;
    // With all items owned the reroll has nothing to draw. The prize must then stay unlocked
    // instead of being taken back without a replacement.
    for (const ItemRef& i : ItemManagement::AvailableItems()) i->Unlock();
    prize->Unlock();
    CustomizationPanel::RerollCurrentItem();
    EXPECT_TRUE(prize->IsUnlocked());
    // The reroll counts as used although the item has not changed.
    EXPECT_TRUE(flow().hasBeenRerolled);
}

TEST_F(Prizes, TakingAnItemPrizeOpensTheCostumeScreenOnItAndItsBackButtonGivesBackTheInput) {
    CostumeScreen* screen = CostumeScreen::Instance();
    ASSERT_TRUE(screen);
    // A new-item alert left over from before must not blank the won item's set line.
    screen->_alertItem = true;
    CustomizationPanel::ForceUnlockAndDisplayItem();
    OpenAndTake();
    frames(64);
    EXPECT_FALSE(view().Shown());
    EXPECT_TRUE(screen->Showing());
    EXPECT_FALSE(screen->_alertItem);
    EXPECT_FALSE(screen->_setText.empty());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked) << "held until the costume screen closes";
    // The input lock passes from the prize screen to the costume screen, and this button is what
    // ends it. The game is then idle, with no round started.
    CustomizationPanel::_Instance()->ButtonHideCostumeScreen();
    frames(64);
    EXPECT_FALSE(screen->Showing());
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_EQ(state(), GameState::GS_IDLE);
}

}  // namespace
