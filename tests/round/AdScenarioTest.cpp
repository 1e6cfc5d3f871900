// Three whole rounds of a returning player with the ad stand-in of a headless run: no advert after the
// first two round ends, then one after the third, its panel up while the time stands still and the
// sound is off, and everything as it was once it has played. And the prize screen's double offer
// through the rewarded ad.
#include <gtest/gtest.h>

#include "core/qvlib/QvAudio.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Ads.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "progression/AdInterstitial.h"
#include "progression/AdPanel.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "tests/progression/ProgressionFixture.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/OpportunityBanner_DoubleCoins.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/UncollectedCoins.h"

namespace {

class AdScenario : public test::ProgressionFixture {
  protected:
    // From Play to the game-over card.
    bool PlayRoundToTheCard() {
        StartRound();
        mode().TriggerGameOver();
        frames(1);
        if (state() != GameState::GS_ENDING) return false;
        return RunUntil([&] { return mode().gameUI->inGameUI->GameOverShown(); }, 5.0);
    }
};

TEST_F(AdScenario, TheThirdRoundEndShowsTheAdPanelAndTimeAndVolumeComeBackAfterIt) {
    StoreReturningPlayer();
    Launch();
    ASSERT_TRUE(engine::Ads::service().isInitialised());
    SettingsMenu::AUDIO_SETTING = 1;
    SettingsMenu::ApplyAudioLevel();
    engine::Audio::setMasterVolume(0.7f);
    AdPanel& panel = *AdPanel::Instance();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(PlayRoundToTheCard());
        EXPECT_FALSE(RunUntil([&] { return panel.Showing(); }, 1.0));
        EXPECT_EQ(AdInterstitial::SessionPlays(), round);
        EXPECT_EQ(engine::Time::scale(), 1.0f);
    }
    ASSERT_TRUE(PlayRoundToTheCard());
    ASSERT_TRUE(RunUntil([&] { return panel.Showing(); }, 1.0)) << "the third round end is due";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Increased Play Session Count: 3"));
    EXPECT_EQ(engine::Audio::masterVolume(), 0.0f);
    EXPECT_EQ(engine::Time::scale(), 0.0f) << "the time stops as it starts";
    ASSERT_TRUE(RunUntil([&] { return !panel.Showing(); }, 1.0)) << "headless, it plays a few frames";
    frames(2);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0.7f);
    EXPECT_FLOAT_EQ(QvLib::QvAudio::AUDIO_MULTIPLIER, 0.5f);
    EXPECT_EQ(AdInterstitial::SessionPlays(), 0);
    EXPECT_EQ(SaveManager::GetInt(AdInterstitial::kSessionPlaysKey, -1), 0);
    clickPlay();
    EXPECT_EQ(state(), GameState::GS_START) << "the game goes on";
}

}  // namespace

namespace {

// The prize screen's double offer goes through the rewarded ad: nothing while the ad plays, the doubled
// coins on the frame after it.
class AdOffers : public test::RoundFixture {};

TEST_F(AdOffers, ThePrizeScreensDoubleOfferPaysAfterTheRewardedAd) {
    Build();
    frames(3 * 64);
    // The prize screen offers ads once onboarding has reached them and the service is up.
    OnboardingManager::ProgressState(OnboardingState::OS_0_ForcedCoins);
    OnboardingManager::ProgressState(OnboardingState::OS_1_UnlockItems);
    ASSERT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_2_AdRewards);
    ASSERT_TRUE(RunUntil([] { return engine::Ads::service().isInitialised(); }, 2.0));
    PrizeFlow& flow = *engine::Scene::findFirst<PrizeFlow>();
    CustomizationPanel::_Instance()->ForceShowCoinUnlock(
        CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CR_GIFT, 35));
    ASSERT_TRUE(RunUntil([&] { return flow._prizeScreen->DoubleOfferShown(); }, 4.0));
    ASSERT_NE(flow._prizeScreen->doubleBanner.get(), nullptr);
    flow._prizeScreen->doubleBanner->Interact();
    ASSERT_TRUE(RunUntil([] { return engine::Ads::service().overlay().visible; }, 0.5)) << "the ad plays first";
    EXPECT_TRUE(AdPanel::Instance()->Showing() || engine::Ads::service().overlay().visible);
    EXPECT_FALSE(flow.hasBeenDoubled);
    ASSERT_TRUE(RunUntil([&] { return flow.hasBeenDoubled; }, 1.0));
    EXPECT_FALSE(engine::Ads::service().overlay().visible);
    EXPECT_EQ(UncollectedCoins::Get(), 70);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

}  // namespace
