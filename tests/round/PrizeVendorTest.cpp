// The prize vendor in the game scene: the buy button's invitation, a purchase handed over to the prize
// flow, the refusals, the regional edition's ad button and what an ad brings or fails to bring, and the
// way back to the menu or to the game-over card.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/ColourPalette.h"
#include "core/LocMaster.h"
#include "core/VersionOptions.h"
#include "core/qvlib/QvTween.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "round/GameOverCounter.h"
#include "round/InGameUI.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PlayableGiftSystem.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/PrizeVendor_UI.h"

using Palette = ColourPalette::Palette;

namespace {

// The fixture builds the default edition and starts no ad service. Tests that need the regional
// edition or an ad set these up themselves.
class PrizeVendor : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        frames(3 * 64);  // the wallet's first load is done
    }
    PrizeVendor_UI& vendor() const { return *PrizeVendor_UI::Instance(); }
    PrizeFlow& flow() const { return *engine::Scene::findFirst<PrizeFlow>(); }
    InGameUI& inGame() const { return *engine::Scene::findFirst<InGameUI>(); }
    static int Wallet() { return CustomizationPanel::localPlayerData(); }
    // The wallet is moved by the difference and not overwritten: from 50 to 150 adds 100, from 150
    // to 99 removes 51, and an equal amount calls neither. The balance is read once, so the second
    // test is not affected by the first.
    static void SetWallet(int coins) {
        const int now = Wallet();
        if (coins > now) CustomizationPanel::AddCoin(coins - now);
        if (coins < now) CustomizationPanel::RemoveCoin(now - coins);
    }
    // Nothing here locks the items again, so in a table of cases the one that owns everything has
    // to come last.
    static void OwnEverything() {
        for (const ItemRef& i : ItemManagement::AvailableItems()) i->Unlock();
    }
    // The names are held as a sorted set of strings, so two snapshots compare equal whatever the
    // order of the items, and a later unlock does not alter an earlier snapshot.
    static std::set<std::string> Locked() {
        std::set<std::string> out;
        for (const ItemRef& i : ItemManagement::AvailableItems())
            if (!i->IsUnlocked()) out.insert(i->GetSerializationString());
        return out;
    }
    static void Regional(bool on) {
        ItemManagement& items = *ItemManagement::_Instance();
        // The edition is copied and the pointer replaced, so whoever else holds the old options
        // object sees no change. The tests switch before they open the vendor.
        auto edition = std::make_shared<VersionOptions>(*items.edition);
        edition->feature_chineseFlagEnabled = on;
        items.edition = edition;
    }
    // Opened as the game-over screen's button does, and given time to come in.
    void Open() {
        vendor().ShowFromButton();
        frames(32);
    }
    bool MenuBack() {
        return RunUntil([] { return UI::Instance()->MenuItemsShown(); }, 1.0);
    }
    // A round that ends at once, until its game-over card shows.
    void EndRound() {
        // The round is really started before it is ended, so the card comes up through the normal
        // ending. The 8 s limit leaves room for the slow motion that precedes the card.
        clickPlay();
        QuietPlay();
        mode().SetGameState(GameState::GS_ENDING);
        ASSERT_TRUE(RunUntil([&] { return inGame().GameOverShown(); }, 8.0));
    }
    // A button counts as pulsing when its object has an active tween, whatever that tween changes.
    static bool Pulsing(const engine::ui::UiImage& image) { return QvLib::QvTween::HasActiveTweens(image.object()); }
};

TEST_F(PrizeVendor, TheBuyButtonInvitesOnlyWhenABoxCanBeBought) {
    struct Case {
        int coins;
        bool ownEverything;
        bool usable;
    };
    // 100 coins are just enough and 99 just too few. With 500 coins and nothing locked the price
    // is covered but there is no item left to sell. That case is last because the unlocks stay for
    // the rest of the test.
    const Case cases[] = {{100, false, true}, {99, false, false}, {500, true, false}};
    for (const Case& c : cases) {
        SetWallet(c.coins);
        if (c.ownEverything) OwnEverything();
        Open();
        ASSERT_TRUE(vendor().Showing());
        EXPECT_EQ(vendor()._canUsePurchaseButton, c.usable) << c.coins;
        EXPECT_EQ(vendor().tapHandTransform->activeOwn(), c.usable) << "the hand points only at a usable button";
        const engine::ui::UiImage& bg = *vendor().purchaseButtonBGImage;
        EXPECT_EQ(Pulsing(bg), c.usable);
        if (!c.usable) {
            EXPECT_EQ(bg.color(), ColourPalette::GetColour(Palette::P_UNAVAILABLE_BUTTON_UI));
        }
        EXPECT_EQ(vendor().priceLabel->text(), "Open 100 <sprite=15>");
        EXPECT_TRUE(GameMode_Zorvik::inputLocked) << "no click reaches the round";
        // All cases share one scene, so the screen has to be closed, and its input lock released,
        // before the next one opens it.
        vendor().OnBackButtonPress();
        frames(64);
        EXPECT_FALSE(vendor().Showing());
        EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    }
}

TEST_F(PrizeVendor, BuyingTakesAHundredCoinsForALockedItemAndHandsOverToThePrizeFlow) {
    SetWallet(150);
    // The snapshot must come before the purchase, which unlocks the prize at once and would take
    // it out of the set.
    const std::set<std::string> lockedBefore = Locked();
    Open();
    // The angle is read right before the press, because the flow must receive the gift's rotation
    // at the moment of purchase.
    const float yaw = vendor().playableGiftSystem->GetGiftYRotation();
    vendor().OnPurchasePress();
    EXPECT_EQ(Wallet(), 50);
    const ItemRef prize = flow()._delayedPrizeItem;
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(lockedBefore.count(prize->GetSerializationString())) << "the box holds an item that was locked";
    EXPECT_TRUE(prize->IsUnlocked());
    EXPECT_FLOAT_EQ(flow()._nextDropYRotation, yaw) << "the dropped box faces as the one on screen";
    EXPECT_TRUE(vendor().MidPurchase());
    // Both presses arrive in the middle of the purchase. The wallet must stay at 150 - 100 = 50.
    vendor().OnBackButtonPress();
    vendor().OnPurchasePress();
    EXPECT_EQ(Wallet(), 50) << "every button is ignored during the purchase";
    // 48 frames are 0.75 s, just past the 0.65 s after which the bars leave. The 64 frames after
    // that let the rest of the screen go.
    frames(48);
    EXPECT_FALSE(vendor().topTransition->_uiVisible) << "the bars leave 0.65 s after the purchase";
    frames(64);
    EXPECT_FALSE(vendor().Showing());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked) << "the prize flow keeps the input";
    EXPECT_FALSE(UI::Instance()->MenuItemsShown()) << "the menu waits for the prize";
    // Vendor and prize screen do not follow each other directly, as the box drops in between. That
    // is why up to 4 s are allowed here.
    ASSERT_TRUE(RunUntil([&] { return flow()._prizeScreen->Shown(); }, 4.0)) << "the prize screen takes over";
}

TEST_F(PrizeVendor, ARefusedPurchaseChangesNothing) {
    struct Case {
        const char* why;
        int coins;
        bool ownEverything;
    };
    const Case cases[] = {{"too few coins", 99, false}, {"nothing locked", 500, true}};
    for (const Case& c : cases) {
        SetWallet(c.coins);
        if (c.ownEverything) OwnEverything();
        // The snapshot is taken after the unlocks, so in the second case it is empty and must stay
        // so.
        const std::set<std::string> locked = Locked();
        Open();
        vendor().OnPurchasePress();
        EXPECT_EQ(Wallet(), c.coins) << c.why;
        EXPECT_EQ(Locked(), locked) << c.why;
        EXPECT_FALSE(vendor().MidPurchase()) << c.why;
        // A purchase that went through would have started to clear the screen after 0.65 s, so a
        // full second is enough to show that it stays.
        frames(64);
        EXPECT_TRUE(vendor().Showing()) << c.why << ": the screen stays";
        vendor().OnBackButtonPress();
        frames(64);
    }
}

TEST_F(PrizeVendor, OnlyTheRegionalEditionShowsTheAdButton) {
    Open();
    EXPECT_FALSE(vendor().adButtonRect->object().activeOwn());
    EXPECT_FLOAT_EQ(vendor().purchaseButtonRect->anchoredPos().x, 0.0f) << "the buy button alone, in the middle";
    // The first opening used the default edition. The screen is closed before the switch so that
    // the next opening lays out the buttons anew.
    vendor().OnBackButtonPress();
    frames(64);
    Regional(true);
    Open();
    EXPECT_TRUE(vendor().adButtonRect->object().activeOwn());
    EXPECT_EQ(vendor().adLabel->text(), "Watch ad +25 <sprite=15>");
    // Showing the button and being able to offer an ad are separate questions: the edition decides
    // the first, and the ad service takes part in the second.
    EXPECT_FALSE(vendor().CanShowAd()) << "the ad service has not started";
    vendor().OnAdButtonPress();
    EXPECT_TRUE(vendor().Showing()) << "an ad that cannot be offered does nothing";
}

TEST_F(PrizeVendor, AnAdPaysTwentyFiveCoinsOnlyAfterACompletedShowAndOtherwiseTheMenuComesBack) {
    using Outcome = engine::ScriptedAds::ShowOutcome;
    struct Case {
        const char* what;
        bool loads;
        Outcome show;
        bool rewards;
    };
    // A skipped show pays like a completed one, while a player error or a failed load pays
    // nothing. The failed load is paired with a show that would complete, so the missing reward
    // comes from the load alone.
    const Case cases[] = {
        {"completed", true, Outcome::completed(), true},
        {"skipped", true, Outcome::skipped(), true},
        {"failed show", true, Outcome::failed(engine::AdShowError::VideoPlayerError, "broken"), false},
        {"failed load", false, Outcome::completed(), false},
    };
    for (const Case& c : cases) {
        auto scripted = std::make_unique<engine::ScriptedAds>();
        // The reference is taken before the pointer is moved into Ads. The move does not relocate
        // the object, so it can still be scripted here until the next case installs another
        // service.
        engine::ScriptedAds& ads = *scripted;
        engine::Ads::install(std::move(scripted));
        ads.initialise("test", true, [](engine::AdsInitResult, const std::string&) {});
        // Initialisation ends some frames after the call, so the script and the vendor have to
        // wait for it.
        ASSERT_TRUE(RunUntil([&] { return ads.isInitialised(); }, 1.0));
        ads.scriptLoad(c.loads, "no fill");
        ads.scriptShow(c.show);
        // The flow's readiness check is replaced by a fixed yes, which leaves the scripted load
        // and show to decide the outcome.
        flow().stage.rewardedAdReady = [] { return true; };
        Regional(true);
        Open();
        vendor().OnAdButtonPress();
        frames(64);
        EXPECT_FALSE(vendor().Showing()) << c.what;
        if (c.rewards) {
            ASSERT_TRUE(RunUntil([&] { return flow()._prizeScreen->Shown(); }, 1.0)) << c.what;
            EXPECT_EQ(flow()._prizeScreen->prizeText->text(), "+25 <sprite=15>");
            EXPECT_EQ(flow()._prizeScreen->title->text(), LocMaster::GetText("UNBOX_SUB_01"));
            // The paid coins arrive as an ordinary prize. It has to be opened and clicked away
            // before the menu is checked, whereas a failed ad leads there without a prize screen.
            ASSERT_TRUE(RunUntil([&] { return flow()._prizeExplodeSystem->Exploded(); }, 1.0));
            frames(2 * 64 + 4);
            tapAt(engine::Vec2(540.0f, 960.0f));
        } else {
            EXPECT_FALSE(flow()._prizeScreen->Shown()) << c.what;
        }
        EXPECT_TRUE(MenuBack()) << c.what << ": the Play button is back";
        EXPECT_FALSE(GameMode_Zorvik::inputLocked) << c.what;
        // The next case replaces the ad service, so this one is given a second to settle first.
        frames(64);
    }
}

TEST_F(PrizeVendor, FromTheGameOverCardTheBoxButtonOpensItAndBackReturnsToTheCard) {
    EXPECT_FALSE(inGame().PrizeVendorButtonShown()) << "only at a round's end";
    EndRound();
    ASSERT_TRUE(inGame().PrizeVendorButtonShown());
    // The button's point is dereferenced without a check, so the ASSERT above has to stop the test
    // when the button is not there.
    tapAt(*inGame().PrizeVendorButtonPoint());
    frames(32);
    ASSERT_TRUE(vendor().Showing());
    EXPECT_FALSE(inGame().GameOverShown()) << "the card makes way";
    EXPECT_FALSE(inGame().PrizeVendorButtonShown()) << "and so does the button";
    // Back has to return to where the vendor was opened from. Here that is the game-over card, not
    // the menu.
    vendor().OnBackButtonPress();
    frames(64);
    EXPECT_TRUE(inGame().GameOverShown()) << "and comes back";
    EXPECT_TRUE(inGame().PrizeVendorButtonShown());
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    // Starting the next round from the restored card shows that the vendor left Play working.
    clickPlay();
    EXPECT_FALSE(inGame().PrizeVendorButtonShown()) << "gone once the next round starts";
}

}  // namespace
