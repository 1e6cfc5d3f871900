// The banners in the game scene: the base's slide and colours, the rows' slide-ins and their
// cancelling, and each kind's reward path through a scripted ad service (watched, skipped, failed, no
// answer), every coin prize owed in the pending-coin backlog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ColourPalette.h"
#include "core/GameMode_Base.h"
#include "core/OpportunityBanner.h"
#include "core/OpportunityBannerColouredButton.h"
#include "core/SaveManager.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "progression/AdInterstitial.h"
#include "progression/BannerServices.h"
#include "progression/MenuBanners.h"
#include "progression/OpportunityBanner_AdTryCostume.h"
#include "progression/OpportunityBanner_Ads.h"
#include "progression/OpportunityBanner_Job.h"
#include "progression/OpportunityBanner_Prize.h"
#include "progression/OpportunityBanner_Rival.h"
#include "progression/ScreenWidgets.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/OpportunityBanner_DoubleCoins.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/UncollectedCoins.h"

namespace {

using Outcome = engine::ScriptedAds::ShowOutcome;

// ---- The base, on a bare canvas ----------------------------------------------------------------------

class BannerBase : public test::WorldFixture {
  protected:
    void SetUp() override {
        // A bare canvas with one banner and its button is enough here; no game scene is loaded.
        engine::SceneObject& canvas = ScreenWidgets::Canvas(*world, "Canvas", 1);
        engine::SceneObject& o = world->create("Banner", &canvas);
        auto& rect = o.add<engine::ui::UiRect>();
        // The anchors stretch the banner across the full width of the canvas, and the offsets make
        // it 100 units high around the middle.
        rect.setAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(1.0f, 0.5f));
        rect.setOffsets(engine::Vec2(0.0f, -50.0f), engine::Vec2(0.0f, 50.0f));
        auto& img = o.add<engine::ui::UiImage>();
        banner = &o.add<OpportunityBanner>();
        // The image, the kind and the button's link to its banner are set before the world starts,
        // so the components find them in place when they initialise.
        banner->image = img;
        banner->opportunityType = OpportunityType::OT_Other;
        engine::SceneObject& b = world->create("Button", &o);
        b.add<engine::ui::UiRect>();
        buttonImage = &b.add<engine::ui::UiImage>();
        // The icon is the button's child because the press is seen in how far the button moves its
        // content.
        engine::SceneObject& child = world->create("Icon", &b);
        icon = &child.add<engine::ui::UiRect>();
        button = &b.add<OpportunityBannerColouredButton>();
        button->opportunityBanner = engine::Handle<OpportunityBanner>(banner);
        world->start();
        frames(1);
    }
    // The slide distance is the width of the parent, so a parked banner sits at exactly minus this
    // value.
    float Width() const { return banner->object().parent()->get<engine::ui::UiRect>()->size().x; }

    OpportunityBanner* banner = nullptr;
    OpportunityBannerColouredButton* button = nullptr;
    engine::ui::UiImage* buttonImage = nullptr;
    engine::ui::UiRect* icon = nullptr;
};

// The expected channels are 102, 111 and 124 out of 255. Before any slide the banner is both
// inactive and a full width to the left.
TEST_F(BannerBase, AnOtherKindIsGreyBlueAtNinetyPercentAndStartsParkedOffTheLeftEdge) {
    const engine::Color c = banner->image->color();
    EXPECT_NEAR(c.r, 0.4f, 1e-5f);
    EXPECT_NEAR(c.g, 0.4352942f, 1e-5f);
    EXPECT_NEAR(c.b, 0.4862745f, 1e-5f);
    EXPECT_NEAR(c.a, 0.9f, 1e-5f);
    EXPECT_FALSE(banner->object().activeOwn());
    EXPECT_FLOAT_EQ(banner->Offset(), -Width());
}

TEST_F(BannerBase, ASlideInRestartsFromTheLeftAndCancelsAPendingHide) {
    // At 64 frames a second the first 32 frames leave the slide under way, and the next 32 bring
    // it to rest at 0.
    banner->TransitionIn();
    frames(32);
    EXPECT_GT(banner->Offset(), -Width());
    EXPECT_LT(banner->Offset(), 0.0f) << "linear, half way";
    frames(32);
    EXPECT_FLOAT_EQ(banner->Offset(), 0.0f);
    // A slide out goes on to the right, so its offset turns positive; hiding the object comes only
    // when it ends.
    banner->TransitionOut();
    frames(16);
    EXPECT_GT(banner->Offset(), 0.0f);
    banner->TransitionIn();
    EXPECT_FLOAT_EQ(banner->Offset(), -Width()) << "a slide in always starts off the left edge";
    // A slide out needs at most 48 frames, so a hide left over from the interrupted one would have
    // fired within these 64.
    frames(64);
    EXPECT_TRUE(banner->object().activeOwn()) << "the slide out's hide was cancelled";
    EXPECT_FLOAT_EQ(banner->Offset(), 0.0f);
    banner->TransitionOut();
    frames(48);
    EXPECT_FALSE(banner->object().activeOwn());
}

// Slides run on game time: at scale 0 a whole second of frames moves nothing, and at scale 1 the
// slide resumes from where it stood.
TEST_F(BannerBase, WithGameTimeStoppedASlideStandsStill) {
    banner->TransitionIn();
    frames(8);
    const float at = banner->Offset();
    engine::Time::setScale(0.0f);
    frames(64);
    EXPECT_FLOAT_EQ(banner->Offset(), at);
    engine::Time::setScale(1.0f);
    frames(64);
    EXPECT_FLOAT_EQ(banner->Offset(), 0.0f);
}

// The button is up for one second and down for the next. Its icon sits at 1 when up and at -4 when
// pressed, and the colour changes along with it.
TEST_F(BannerBase, TheButtonPulsesOnATwoSecondBeatInTheBannersColour) {
    banner->TransitionIn();
    frames(32);
    EXPECT_FALSE(button->Pressed()) << "up for the first second";
    EXPECT_FLOAT_EQ(icon->anchoredPos().y, 1.0f);
    const engine::Color paletteButton = ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BUTTON_UI);
    EXPECT_EQ(buttonImage->color(), paletteButton);
    // 32 + 48 = 80 frames is 1.25 seconds, inside the pressed half of the beat.
    frames(48);
    EXPECT_TRUE(button->Pressed());
    EXPECT_FLOAT_EQ(icon->anchoredPos().y, -4.0f);
    EXPECT_EQ(buttonImage->color(), banner->BannerColour());

    // Both calls are made: one stops the colour change, the other brings the button up again from
    // the pressed state it is in here.
    button->SetColourChange(false);
    button->ResetDepress();
    // Eight samples 24 frames apart span three seconds, longer than a full beat. A pressed half
    // lasts 64 frames, so a pulse still running could not slip between the samples.
    for (int i = 0; i < 8; ++i) {
        frames(24);
        EXPECT_FALSE(button->Pressed());
        EXPECT_FLOAT_EQ(icon->anchoredPos().y, 1.0f);
        EXPECT_EQ(buttonImage->color(), paletteButton);
    }
}

// ---- The game scene ----------------------------------------------------------------------------------

class Banners : public test::ProgressionFixture {
  protected:
    // Puts a scripted ad service in place and launches. It may be called again in one test: the
    // service is installed the first time only, and later calls just relaunch the game.
    void LaunchWithAds(bool returning = true) {
        if (returning) StoreReturningPlayer();
        if (!ads) {
            auto scripted = std::make_unique<engine::ScriptedAds>();
            // The pointer is taken before the move: engine::Ads then owns the service, and ads
            // only looks at it.
            ads = scripted.get();
            engine::Ads::install(std::move(scripted));
            // The service is initialised before the launch, so the ad banners can be offered as
            // soon as the scene is up.
            ads->initialise("test", true, {});
        }
        Launch();
        frames(3 * 64);  // the wallet's first load is done
    }
    MenuBanners& banners() const { return *MenuBanners::Instance(); }
    // A missing banner counts as not active, so rows can be asked for a kind without a check
    // first.
    static bool Active(const OpportunityBanner* b) { return b && b->object().activeOwn(); }
    static bool PrizeScreenShown() {
        const PrizeFlow* flow = engine::Scene::findFirst<PrizeFlow>();
        return flow && flow->PrizeScreenShown();
    }

    engine::ScriptedAds* ads = nullptr;
};

// One way an ad can end and whether it earns the reward. The tests dereference the outcome, so
// each row of the table must hold one; silence is scripted with Outcome::never().
struct AdCase {
    const char* name;
    std::optional<Outcome> outcome;  // none: the service never answers
    bool pays;
};

// A skipped ad pays like a watched one. An ad that fails or never reports back pays nothing.
const AdCase kAdCases[] = {
    {"watched", Outcome::completed(), true},
    {"skipped", Outcome::skipped(), true},
    {"failed", Outcome::failed(engine::AdShowError::NotReady, "no fill"), false},
    {"no answer", Outcome::never(), false},
};

TEST_F(Banners, TheCoinAdPaysThirtyFiveBackedCoinsWhenTheAdEndsWatchedOrSkipped) {
    for (const AdCase& c : kAdCases) {
        // The relaunch clears the cooldown that the previous case's tap began; without it the
        // assertion on BannerCanBeEnabled would fail from the second case on.
        LaunchWithAds();
        OpportunityBanner_Ads& ad = *banners().banner_ad;
        ASSERT_TRUE(ad.BannerCanBeEnabled()) << c.name;
        // Two session plays are set so that the reset to 0 after a paid ad can be told from no
        // change.
        AdInterstitial::SetSessionPlays(2);
        // The backlog is compared as a difference, since coins from earlier cases may still be in
        // it.
        const int backlog = UncollectedCoins::Get();
        // The outcome is scripted before the tap, because the tap is what shows the ad.
        ads->scriptShow(*c.outcome);
        ad.Interact();
        EXPECT_FALSE(ad.BannerCanBeEnabled()) << c.name << ": the cooldown starts with the tap";
        frames(8);
        EXPECT_EQ(UncollectedCoins::Get(), backlog + (c.pays ? 35 : 0)) << c.name;
        EXPECT_EQ(PrizeScreenShown(), c.pays) << c.name;
        EXPECT_EQ(AdInterstitial::SessionPlays(), c.pays ? 0 : 2) << c.name;
    }
}

TEST_F(Banners, TheTryCostumeAdWearsItsCostumeAndOpensTheCostumeScreenOnlyWhenTheAdEnds) {
    for (const AdCase& c : kAdCases) {
        LaunchWithAds();
        OpportunityBanner_AdTryCostume& offer = *banners().banner_adTryCostume;
        ASSERT_TRUE(offer.BannerCanBeEnabled()) << c.name;
        const Costume* costume = ItemManagement::CostumeFromFlag(offer.displayedCostume);
        ASSERT_NE(costume, nullptr) << c.name;
        // Read anew after each launch, so a costume put on in an earlier case does not upset the
        // comparison.
        const EquippableItem* before = ItemManagement::currentOutfit();
        std::vector<const EquippableItem*> locked;
        // The items still locked before the ad are noted, because wearing the costume must not
        // unlock them. Empty slots are skipped.
        for (const ItemRef& i : costume->requiredItems)
            if (i && !i->IsUnlocked()) locked.push_back(i.get());
        ads->scriptShow(*c.outcome);
        offer.Interact();
        frames(8);
        const CostumeScreen* screen = CostumeScreen::Instance();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Showing(), c.pays) << c.name;
        const EquippableItem* outfit = costume->GetItem(ItemType::IT_Outfit).get();
        // The outfit stands for the whole costume: it changes when the ad ends and stays as it was
        // when the ad fails or never answers.
        EXPECT_EQ(ItemManagement::currentOutfit(), c.pays ? outfit : before) << c.name;
        for (const EquippableItem* i : locked) EXPECT_FALSE(i->IsUnlocked()) << c.name << ": only lent";
    }
}

TEST_F(Banners, TheCoinAdsCooldownLastsTwoMinutesAndNotAcrossARestart) {
    LaunchWithAds();
    // The ad never answers, so the cooldown measured here comes from the tap alone and not from
    // the end of an ad.
    ads->scriptShow(Outcome::never());
    banners().banner_ad->Interact();
    // 119 seconds is still too early, and the one more that makes exactly 120 is enough.
    clock.stepSeconds(119);
    EXPECT_FALSE(banners().banner_ad->BannerCanBeEnabled());
    clock.stepSeconds(1);
    EXPECT_TRUE(banners().banner_ad->BannerCanBeEnabled());
    // A second tap starts a fresh cooldown, and the clock does not move before the launch, so only
    // the restart can have cleared it.
    banners().banner_ad->Interact();
    Launch();
    EXPECT_TRUE(banners().banner_ad->BannerCanBeEnabled()) << "a new launch starts without a cooldown";
}

// Two separate conditions block the ad banners: a service that never initialised, and the player's
// setting.
TEST_F(Banners, AdBannersWaitForTheAdServiceAndTheSetting) {
    StoreReturningPlayer();
    {
        // The scene starts the service; this one refuses.
        auto refusing = std::make_unique<engine::ScriptedAds>();
        refusing->scriptInitialise(false, "no network");
        engine::Ads::install(std::move(refusing));
        Launch();
        frames(3 * 64);
        EXPECT_FALSE(banners().banner_ad->BannerCanBeEnabled()) << "the ad service never initialised";
        // The refusing service is removed before LaunchWithAds installs a working one; ads is
        // still null here, so it does install it.
        engine::Ads::install(nullptr);
    }
    LaunchWithAds();
    // The setting is changed after the launch and must take effect at once, with no restart.
    SettingsMenu::ADS_SETTING = false;
    EXPECT_FALSE(banners().banner_ad->BannerCanBeEnabled());
}

TEST_F(Banners, ABeatenRivalPaysTenBackedCoinsOnceAndNeverDuringPlay) {
    LaunchWithAds();
    BannerRival rival;
    rival.hasRival = true;
    rival.hasBeatRival = true;
    rival.userName = "Mo";
    rival.score = 41;
    int paid = 0;
    // Both hooks share the local rival by reference, so once the reward is marked as collected the
    // next question about the current rival sees it.
    BannerServices::currentRival = [&] { return std::optional<BannerRival>(rival); };
    BannerServices::rivalRewarded = [&] {
        ++paid;
        rival.hasCollectedReward = true;
    };
    OpportunityBanner_Rival& banner = *banners().banner_rival;
    banner.LoadDataFromRival(rival);
    ASSERT_TRUE(banner.WaitingToCollectReward());
    const int backlog = UncollectedCoins::Get();
    // The state is changed first so that the same click can be tried in play, where it must do
    // nothing, and again in the idle menu.
    SetStateQuietly(GameState::GS_PLAYING);
    banner.OnClick_Complete();
    EXPECT_EQ(paid, 0);
    SetStateQuietly(GameState::GS_IDLE);
    banner.OnClick_Complete();
    // The second click comes straight after the first, with no frame between, and must find the
    // reward already taken.
    banner.OnClick_Complete();
    frames(4);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(UncollectedCoins::Get(), backlog + 10);
    EXPECT_TRUE(PrizeScreenShown());
    EXPECT_FALSE(banner.BannerCanBeEnabled()) << "a paid rival is not offered again";
}

TEST_F(Banners, TheJobBannerPaysACompleteJobFromItsRewardFaceButNotDuringPlay) {
    Launch();
    frames(3 * 64);
    // Ten first-time car taps complete the job meant for the banner, so populating it afterwards
    // brings up the reward face.
    Raise(EventManager::TapCarFirstTimeEvent, 10);
    OpportunityBanner_Job& banner = *banners().banner_job;
    banner.PopulateWithJob(jobs().GetBannerJob());
    ASSERT_TRUE(banner.WaitingToCollectReward());
    EXPECT_TRUE(banner.buttonCompleted->activeOwn());
    // The reward is 30 coins, and a click during play must leave both the job and this backlog
    // alone.
    const int backlog = UncollectedCoins::Get();
    SetStateQuietly(GameState::GS_PLAYING);
    banner.OnClick_Complete();
    EXPECT_FALSE(banner.GetLocalData()->HasRewarded());
    SetStateQuietly(GameState::GS_IDLE);
    banner.OnClick_Complete();
    EXPECT_TRUE(banner.GetLocalData()->HasRewarded());
    EXPECT_TRUE(banner.buttonCollected->activeOwn());
    EXPECT_EQ(UncollectedCoins::Get(), backlog + 30);
    // The job now shows its collected face; clicking it again must not add another 30.
    banner.OnClick_Complete();
    EXPECT_EQ(UncollectedCoins::Get(), backlog + 30) << "paid once";
}

TEST_F(Banners, RowsSlideInOneAfterAnotherAndHidingCancelsTheOnesStillToCome) {
    LaunchWithAds();
    // This puts the job in the middle row and leaves the prize for the bottom one, an arrangement
    // asserted below because the timing checks depend on it.
    MenuBanners::SetJobAsLatestInteractedBanner();
    banners().TransitionIn();
    const BannerRows rows = banners().Rows();
    ASSERT_EQ(rows.middle, BannerKind::Job);
    ASSERT_EQ(rows.bottom, BannerKind::Prize);
    // Four frames are about 0.06 seconds: the first row has started and the second, due at 0.2,
    // has not.
    frames(4);
    EXPECT_TRUE(Active(banners().BannerOf(BannerKind::Job)));
    EXPECT_FALSE(Active(banners().BannerOf(BannerKind::Prize))) << "the next row starts 0.2 s later";
    MenuBanners::TransitionOut(true);
    EXPECT_FALSE(MenuBanners::IsShowing());
    // Two seconds is well past the 0.2 second delay, so a slide in that was still scheduled would
    // have shown the prize by now.
    frames(2 * 64);
    EXPECT_FALSE(Active(banners().BannerOf(BannerKind::Job)));
    EXPECT_FALSE(Active(banners().BannerOf(BannerKind::Prize))) << "no slide in fires after the rows hid";
}

TEST_F(Banners, NewJobsAtRoundEndWhileTheBannersShowBringTheJobAndThePrize) {
    LaunchWithAds();
    // The launch is treated as past its first game, so the first-game rules do not decide the
    // rows.
    OnboardingManager::Instance()->_isFirstGame = false;
    SetStateQuietly(GameState::GS_ENDING);
    banners().TransitionIn();
    const int seed = jobs().CurrentRefreshSeed();
    // Four hours are enough to make the jobs due for a new draw, which shows as a changed seed.
    clock.stepSeconds(4 * 3600);
    // The state was set quietly, without telling listeners, so the change from playing to ending
    // is raised by hand here.
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.raise(GameState::GS_PLAYING, GameState::GS_ENDING);
    ASSERT_NE(jobs().CurrentRefreshSeed(), seed) << "today's jobs were drawn again";
    // The rows are checked with no frame in between: the choice is made within the event itself,
    // not after the slides.
    EXPECT_EQ(banners().Rows(), (BannerRows{BannerKind::None, BannerKind::Job, BannerKind::Prize}));
}

TEST_F(Banners, ThePrizeBannerComesBackOnItsUnlockFaceAsTheBottomRow) {
    for (bool hideMeanwhile : {false, true}) {
        // The wallet is stored one coin short before the launch loads it; the single coin added
        // later makes 100 and turns the prize to its unlock face.
        SaveManager::SetInt(CustomizationPanel::kCoinsKey, 99);
        LaunchWithAds();
        ASSERT_EQ(CustomizationPanel::localPlayerData(), 99);
        MenuBanners::SetJobAsLatestInteractedBanner();
        banners().TransitionIn();
        frames(64);
        OpportunityBanner_Prize& prize = *banners().banner_prize;
        ASSERT_TRUE(Active(&prize));
        CustomizationPanel::AddCoin(1);
        // The change has two stages. The prize first slides away and leaves the bottom row empty,
        // then returns with its new face.
        frames(2);
        EXPECT_EQ(banners().Rows().bottom, BannerKind::None) << "the bottom row leaves";
        // Hiding the rows between the two stages must cancel the return, or a banner would slide
        // in over a menu that has gone.
        if (hideMeanwhile) MenuBanners::TransitionOut(true);
        frames(2 * 64);
        EXPECT_EQ(Active(&prize), !hideMeanwhile);
        EXPECT_EQ(banners().Rows().bottom, hideMeanwhile ? BannerKind::None : BannerKind::Prize);
        if (!hideMeanwhile) {
            EXPECT_TRUE(prize.ShowsUnlock());
            // The returned banner must count as one of the rows again, so that the next hide takes
            // it along.
            MenuBanners::TransitionOut(true);
            frames(64);
            EXPECT_FALSE(Active(&prize)) << "the returned banner leaves with the rows";
        }
    }
}

TEST_F(Banners, TheDoubleCoinsOfferDoublesOnlyAfterTheAdEnds) {
    for (const AdCase& c : kAdCases) {
        LaunchWithAds();
        // A job reward of 30 coins is shown directly, without playing a round to earn it.
        CustomizationPanel::_Instance()->ForceShowCoinUnlock(
            CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CRS_JOB, 30));
        PrizeFlow& flow = *engine::Scene::findFirst<PrizeFlow>();
        PrizeScreenView& view = *flow._prizeScreen;
        // The offer appears some time after the prize screen opens, so the test waits up to four
        // seconds for it.
        ASSERT_TRUE(RunUntil([&] { return view.DoubleOfferShown(); }, 4.0)) << c.name;
        // Read once the offer is up, so only the coins added by doubling are compared: the shown
        // amount goes from 30 to 60 while the backlog grows by the extra 30.
        const int backlog = UncollectedCoins::Get();
        ads->scriptShow(*c.outcome);
        view.doubleBanner->Interact();
        frames(8);
        EXPECT_EQ(flow._coinRewardInfo.amount, c.pays ? 60 : 30) << c.name;
        EXPECT_EQ(UncollectedCoins::Get(), backlog + (c.pays ? 30 : 0)) << c.name;
    }
}

}  // namespace
