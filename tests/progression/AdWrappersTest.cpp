// The game's advert wrappers on the whole game scene with a scripted ad service: the between-rounds
// pacing and every reset reaching it, each outcome of a rewarded and a between-rounds ad, the tap
// blocker and the ad panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/qvlib/QvAudio.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAds.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "progression/AdInterstitial.h"
#include "progression/AdPanel.h"
#include "progression/AdRewarded.h"
#include "progression/InputProtectionPanel.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using Outcome = engine::ScriptedAds::ShowOutcome;

class Ads : public test::ProgressionFixture {
  protected:
    // A returning player with the scripted service, the game launched and the service ready.
    void LaunchWithScriptedAds(int storedPlays = 0) {
        // The test clock goes in first, so that the day stored below and the launch go by the same
        // time.
        engine::Clock::setWall(&clock);
        StoreReturningPlayer();
        // Not a new day: that would start the count again.
        SaveManager::SetInt(OnboardingManager::kDayKey, OnboardingManager::TodayNumber());
        // Saved before Launch(), so the game finds the count the way it would after an earlier
        // run.
        SaveManager::SetInt(AdInterstitial::kSessionPlaysKey, storedPlays);
        auto scripted = std::make_unique<engine::ScriptedAds>();
        // install() takes over ownership. This plain pointer stays for scripting outcomes and is
        // good only until another service replaces this one, which happens when the next case
        // launches.
        ads = scripted.get();
        engine::Ads::install(std::move(scripted));
        Launch();
        // A fatal failure here leaves this helper only; the calling test still runs on.
        ASSERT_TRUE(engine::Ads::service().isInitialised());
    }
    // Looked up on each call and not kept, because a table test makes a fresh world for each case
    // and a stored reference would point into the old one.
    AdRewarded& rewarded() const { return *AdRewarded::Instance(); }
    AdInterstitial& interstitial() const { return *mode().interstitial; }
    // Minutes on the wall clock.
    void Wait(double minutes) { clock.stepSeconds(static_cast<std::int64_t>(minutes * 60.0)); }

    engine::ScriptedAds* ads = nullptr;
};

// With the defaults: the third round end after an ad is due, and any round end five minutes or more
// after the last ad (or the launch).
TEST_F(Ads, InterstitialsAreDueEveryThirdRoundOrAfterFiveMinutes) {
    struct Case {
        const char* name;
        int stored;
        // Runs parallel to due, one entry for each round end. In the last row the waits are 2.0
        // and 3.0: the first end comes after two minutes and is not due, the second comes five
        // minutes after the launch and is.
        std::vector<double> minutesBefore;  // wall-clock minutes before each round end
        std::vector<bool> due;
        // A round end that is due by time also leaves the count at 3, as the third row shows after
        // a single round.
        int countAfter;
    };
    const Case cases[] = {
        {"three quick rounds", 0, {0.5, 0.5, 0.5}, {false, false, true}, 3},
        {"a stored count carries over a launch", 2, {0.5}, {true}, 3},
        {"one round five minutes after the launch", 0, {5.0}, {true}, 3},
        {"just short of five minutes", 0, {4.9}, {false}, 1},
        {"five minutes over two slow rounds", 0, {2.0, 3.0}, {false, true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Count, saved values and start time would otherwise run on from the case before.
        FreshWorld();
        LaunchWithScriptedAds(c.stored);
        for (std::size_t i = 0; i < c.due.size(); ++i) {
            Wait(c.minutesBefore[i]);
            // Asking is not free of effects: each call counts one round end, so it is made exactly
            // once for each.
            EXPECT_EQ(interstitial().ShouldPlayAd(), c.due[i]) << "round end " << i + 1;
        }
        EXPECT_EQ(AdInterstitial::SessionPlays(), c.countAfter);
        // The count must be in the save data too. The default of -1 tells a missing key from a
        // stored 0.
        EXPECT_EQ(SaveManager::GetInt(AdInterstitial::kSessionPlaysKey, -1), c.countAfter);
    }
}

TEST_F(Ads, RoundEndsAreNotCountedBeforeOnboardingReachesTheAdsOrWhileAdsAreNotReady) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;  // before the launch
        bool uninitialised;
    };
    const Case cases[] = {
        {"onboarding job pool in use", {{JobManager::kForceOnboardingKey, 1}, {JobManager::kOnboardingPoolKey, 1}}, false},
        {"onboarding before the ads", {{OnboardingManager::kStageKey, 1}}, false},
        {"ads not initialised", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        engine::Clock::setWall(&clock);
        StoreReturningPlayer();
        SaveManager::SetInt(OnboardingManager::kDayKey, OnboardingManager::TodayNumber());
        // With 2 stored and the ten-minute wait below, a counted round end would be due by number
        // and by time. A false answer can therefore come only from the conditions under test.
        SaveManager::SetInt(AdInterstitial::kSessionPlaysKey, 2);
        // Written after the returning player's data, so the case's values replace it.
        for (const auto& [key, value] : c.stored) SaveManager::SetInt(key, value);
        if (!c.uninitialised) engine::Ads::install(std::make_unique<engine::ScriptedAds>());
        auto never = std::make_unique<engine::ScriptedAds>();
        // A service that never answers doesn't finish initialising, so the launch goes on without
        // ready ads.
        never->setNeverAnswers(true);
        if (c.uninitialised) engine::Ads::install(std::move(never));
        Launch();
        // Only the job pool row stores two keys. It makes sure the launch really is in that pool,
        // so the row can't pass for another reason.
        if (c.stored.size() == 2) {
            ASSERT_TRUE(jobs().IsProgressingOnboardingJobs());
        }
        Wait(10.0);
        EXPECT_FALSE(interstitial().ShouldPlayAd());
        // Still 2: a round end in these states is not counted at all, instead of being counted and
        // then refused.
        EXPECT_EQ(AdInterstitial::SessionPlays(), 2);
    }
}

// Every reset, whichever wrapper or screen asks for it, reaches the one count the round end reads: the
// next round end counts 1 and the five minutes start again.
TEST_F(Ads, EveryResetReachesTheCountThatDecides) {
    struct Case {
        const char* name;
        // The lambdas look up ads and the wrappers when they are called, after the launch has made
        // them; building the table before that is therefore fine.
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"the coin ad's reward", [] { AdInterstitial::ResetSessionCount(); }},
        {"a watched rewarded ad",
         [this] {
             ads->scriptShow(Outcome::completed());
             rewarded().ShowAd();
             // Gives the ad time to end and its result to be handled, before the count is read.
             frames(3);
         }},
        {"a skipped rewarded ad",
         [this] {
             ads->scriptShow(Outcome::skipped());
             rewarded().ShowAd();
             frames(3);
         }},
        {"a between-rounds ad",
         [this] {
             interstitial().ShowAd();
             frames(3);
         }},
        {"onboarding's new day",
         [this] {
             // The stored day is now yesterday's, so the second launch sees a new day and starts
             // the count again.
             clock.stepSeconds(24 * 3600);
             Launch();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        LaunchWithScriptedAds(2);
        // Four minutes before the reset and four after make eight since the launch. Had the reset
        // cleared the count but not the time, the round end below would be due by the five-minute
        // rule.
        Wait(4.0);
        c.reset();
        EXPECT_EQ(AdInterstitial::SessionPlays(), 0);
        Wait(4.0);
        EXPECT_FALSE(interstitial().ShouldPlayAd()) << "four minutes after the reset";
        EXPECT_EQ(AdInterstitial::SessionPlays(), 1);
    }
}

TEST_F(Ads, ARewardedAdPaysOnTheFrameAfterItEndsUnlessItFailedOrNeverAnswered) {
    struct Case {
        const char* name;
        Outcome outcome;
        bool pays;
        bool ends;  // time, sound and taps come back
    };
    const Case cases[] = {
        {"watched", Outcome::completed(), true, true},
        {"skipped", Outcome::skipped(), true, true},
        {"failed before it started", Outcome::failed(engine::AdShowError::NotReady, "no fill"), false, true},
        {"failed while playing", Outcome::failed(engine::AdShowError::VideoPlayerError, "decoder", true), false, true},
        {"never answers", Outcome::never(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        // The warning check at the end of the case searches the whole log, and an earlier case's
        // warning would satisfy it.
        log.clear();
        LaunchWithScriptedAds();
        // Gives the multiplier of 0.5 that is checked after the ad. The player's setting and the
        // master volume are separate, and the ad may mute only the latter.
        SettingsMenu::AUDIO_SETTING = 1;
        SettingsMenu::ApplyAudioLevel();
        // Neither silent nor full, so putting back a default instead of the earlier volume would
        // show.
        engine::Audio::setMasterVolume(0.6f);
        ads->scriptShow(c.outcome);
        int paid = 0;
        std::int64_t paidOnFrame = -1;
        // Captures locals of this iteration, so it must not be called once the case is over.
        rewarded().callback = [&] {
            ++paid;
            paidOnFrame = engine::Time::frameCount();
        };
        rewarded().ShowAd();
        // A rewarded ad stops time, sound and taps inside ShowAd itself, before a frame has run.
        EXPECT_EQ(engine::Time::scale(), 0.0f);
        EXPECT_EQ(engine::Audio::masterVolume(), 0.0f);
        EXPECT_TRUE(InputProtectionPanel::IsEnabled());
        std::int64_t endedOnFrame = -1;
        // One frame at a time, to find the first after which the tap blocker is gone; that frame
        // counts as the ad's end. For the ad that never answers the value stays -1.
        for (int i = 0; i < 6; ++i) {
            frames(1);
            if (endedOnFrame < 0 && !InputProtectionPanel::IsEnabled()) endedOnFrame = engine::Time::frameCount();
        }
        EXPECT_EQ(paid, c.pays ? 1 : 0);
        if (c.pays) {
            EXPECT_EQ(paidOnFrame, endedOnFrame + 1) << "on the next frame, never inside the report";
        }
        EXPECT_EQ(endedOnFrame >= 0, c.ends);
        EXPECT_EQ(engine::Time::scale(), c.ends ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), c.ends ? 0.6f : 0.0f) << "the volume from before the ad";
        EXPECT_FLOAT_EQ(QvLib::QvAudio::AUDIO_MULTIPLIER, 0.5f) << "the player's setting is never touched";
        // The warning belongs to ads that ended without paying, which are the two failed rows. An
        // ad that never answers has reported nothing and so logs nothing.
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "Error showing Ad Unit Rewarded_Android: "),
                  !c.pays && c.ends);
        // A later frame pays nothing more: the callback was used once.
        frames(3);
        EXPECT_EQ(paid, c.pays ? 1 : 0);
    }
}

TEST_F(Ads, ABetweenRoundsAdStopsTimeFromItsStartAndGivesEverythingBackAtItsEnd) {
    struct Case {
        const char* name;
        Outcome outcome;
        // A shown ad clears the count. A failed one leaves it at 3, the stored 2 plus this round
        // end, so the count has not started again.
        int countAfter;
    };
    const Case cases[] = {
        {"watched", Outcome::completed(), 0},
        {"skipped", Outcome::skipped(), 0},
        {"failed", Outcome::failed(engine::AdShowError::Internal, "broken", true), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        LaunchWithScriptedAds(2);
        engine::Audio::setMasterVolume(0.8f);
        // Counts the round end as well as checking it, which is where the third play comes from.
        ASSERT_TRUE(interstitial().ShouldPlayAd());
        ads->scriptShow(c.outcome);
        interstitial().ShowAd();
        // The sound goes at the call, a frame before time does.
        EXPECT_EQ(engine::Audio::masterVolume(), 0.0f);
        EXPECT_EQ(engine::Time::scale(), 1.0f) << "time stops when the ad starts";
        // The first frame starts the ad and the second ends it. Running both at once would miss
        // the stretch in which time stands still.
        frames(1);
        EXPECT_EQ(engine::Time::scale(), 0.0f);
        frames(1);
        EXPECT_EQ(engine::Time::scale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0.8f);
        EXPECT_EQ(AdInterstitial::SessionPlays(), c.countAfter);
        EXPECT_FALSE(InputProtectionPanel::IsEnabled()) << "between rounds the panel itself takes the taps";
    }
}

// The stand-in's own panel: it shows with three costumes and a countdown, takes every tap while it is
// up, and its close button ends the ad as skipped, which still pays.
TEST_F(Ads, TheAdPanelCountsDownAndItsCloseButtonSkipsTheAdWhichStillPays) {
    StoreReturningPlayer();
    // Five seconds long, which is the first number the countdown shows.
    engine::Ads::install(std::make_unique<engine::LocalAds>(engine::LocalAds::Timing::RealSeconds, 5.0));
    Launch();
    AdPanel& panel = *AdPanel::Instance();
    EXPECT_FALSE(panel.Showing());
    int paid = 0;
    // Set before ShowAd(), so the payment has somewhere to go when the ad ends.
    rewarded().callback = [&] { ++paid; };
    rewarded().ShowAd();
    frames(1);
    ASSERT_TRUE(panel.Showing());
    EXPECT_EQ(panel.CountdownText(), "Ends in 5 s");
    for (CostumeFlag f : panel.Costumes()) EXPECT_NE(AdPanel::CostumePicture(f), "Star");
    frames(64 + 32);
    EXPECT_EQ(panel.CountdownText(), "Ends in 4 s");
    const engine::Vec2 centre(engine::Camera::main()->pixelWidth() * 0.5f, engine::Camera::main()->pixelHeight() * 0.5f);
    // Hits come front-most first, so the first one at the centre of the screen tells what would
    // take a tap there.
    const auto hits = engine::ui::Ui::hitsAt(centre);
    ASSERT_FALSE(hits.empty());
    // The hit may be a picture or text inside the panel, so the search goes up through its
    // parents.
    EXPECT_TRUE(hits.front().object.get()->findInParents<AdPanel>() != nullptr) << "the panel is the front-most";
    panel.OnClosePressed();
    // Room for the skip to be reported and for the callback on the frame after it.
    frames(3);
    EXPECT_FALSE(panel.Showing());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

}  // namespace
