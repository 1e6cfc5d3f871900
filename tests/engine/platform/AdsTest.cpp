#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/LocalAds.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;

namespace {

// Has no behaviour: it exists to be destroyed while a show that names it as owner is under way.
struct Owner : Component {};

class AdsTest : public test::ServicesFixture {
  protected:
    template <class T>
    T& use(std::unique_ptr<T> ads) {
        // The reference is taken before the move empties the pointer. Moving hands over ownership
        // but leaves the object where it is, so the reference stays good while this service is
        // installed.
        T& ref = *ads;
        Ads::install(std::move(ads));
        return ref;
    }
    AdsInitCallback onInit() {
        return [this](AdsInitResult r, const std::string& m) {
            events.push_back(r == AdsInitResult::Completed ? "init ok" : "init failed: " + m);
        };
    }
    AdLoadCallback onLoad() {
        return [this](AdLoadResult r, const std::string& m) {
            events.push_back(r == AdLoadResult::Loaded ? "loaded" : "load failed: " + m);
        };
    }
    // The order is started, finished, failed. The error code is written as its number, in the same
    // text that failed() builds, so the two must change together.
    AdShowCallbacks onShow() {
        return {[this] { events.push_back("started"); },
                [this](AdCompletion c) {
                    events.push_back(c == AdCompletion::Completed ? "completed" : "skipped");
                },
                [this](AdShowError code, const std::string& m) {
                    events.push_back("failed " + std::to_string(static_cast<int>(code)) + ": " + m);
                }};
    }
    // Brings a service to the point where placement can be shown. Initialise and load get a frame
    // each for their answers, and clearing events leaves a test with just what its show produces.
    void ready(AdsService& ads, const std::string& placement) {
        ads.initialise("game", true, onInit());
        frames(1);
        ads.load(placement, onLoad());
        frames(1);
        events.clear();
    }
    static std::string failed(AdShowError code, const std::string& message) {
        return "failed " + std::to_string(static_cast<int>(code)) + ": " + message;
    }

    // Filled in order of arrival by callbacks that capture the fixture, so comparing it checks
    // order as well as content.
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AdsTest, HeadlessStandInRunsTheWholeSequenceAcrossFrames) {
    auto& ads = use(std::make_unique<LocalAds>(LocalAds::Timing::Frames, 3));
    ads.initialise("game", true, onInit());
    EXPECT_FALSE(ads.isInitialised()) << "not until the answer comes";
    frames(1);
    EXPECT_TRUE(ads.isInitialised());
    ads.load("rewarded", onLoad());
    frames(1);
    ads.show("rewarded", onShow());
    // The overlay is up as soon as show returns, but "started" is still to come: no callback runs
    // inside the call.
    EXPECT_EQ(events, (std::vector<std::string>{"init ok", "loaded"}));
    EXPECT_TRUE(ads.overlay().visible);
    EXPECT_EQ(ads.overlay().placement, "rewarded");

    frames(1);
    EXPECT_EQ(events.back(), "started");
    // Of the four frames after show, the first delivers "started" and the next three are the count
    // given above, so two more frames must not end the ad.
    frames(2);
    EXPECT_EQ(events.back(), "started");
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"init ok", "loaded", "started", "completed"}));
    EXPECT_FALSE(ads.overlay().visible);

    // The first show used up the load, so this one is refused although the service is still
    // initialised.
    ads.show("rewarded", onShow());
    frames(1);
    EXPECT_EQ(events.back(), failed(AdShowError::NotReady, "placement rewarded is not loaded"))
        << "each show needs a fresh load";
}

TEST_F(AdsTest, StandInRefusesWhatARealServiceWould) {
    auto& ads = use(std::make_unique<LocalAds>(LocalAds::Timing::Frames, 3));
    // Three calls are made before a frame runs; their answers all come in that one frame, in call
    // order.
    ads.show("rewarded", onShow());
    ads.load("rewarded", onLoad());
    ads.initialise("", true, onInit());
    frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{failed(AdShowError::NotInitialised, "ads are not initialised"),
                                        "load failed: ads are not initialised", "init failed: no game id"}));
    EXPECT_FALSE(ads.isInitialised());

    // The failed initialise does not bar a second attempt with a proper id.
    ready(ads, "rewarded");
    // Loaded as well, so that its show below can be refused only because another ad is up and not
    // for want of a load.
    ads.load("interstitial", onLoad());
    frames(1);
    events.clear();
    ads.show("", onShow());
    ads.show("rewarded", onShow());
    ads.show("interstitial", onShow());
    frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{failed(AdShowError::InvalidArgument, "no placement"), "started",
                                        failed(AdShowError::AlreadyShowing, "an ad is already showing")}));
}

TEST_F(AdsTest, DesktopCountdownRunsOnRealTimeEvenWhenTheGameIsPaused) {
    auto& ads = use(std::make_unique<LocalAds>(LocalAds::Timing::RealSeconds, 2.0));
    ready(ads, "rewarded");
    // Stops game time, so a countdown that used scaled time would never move.
    Time::setScale(0.0f);
    ads.show("rewarded", onShow());
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 2.0f);
    // Five frames of 0.25 s make 1.25 s, yet 1 s is counted: the frame that delivers "started"
    // takes nothing off. Eight frames therefore leave 0.25 s and the ninth reaches zero.
    frames(5, 0.25);  // the fifth step 1 sees 1 s gone
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    frames(3, 0.25);
    EXPECT_TRUE(ads.overlay().visible);
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 0.25f);
    frames(1, 0.25);  // 2 s gone: the placeholder closes, the answer follows next frame
    EXPECT_FALSE(ads.overlay().visible);
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    frames(1, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(AdsTest, SkipEndsThePlaceholderAsSkipped) {
    // Far longer than the frames run here, so the ad can end only through skip().
    auto& ads = use(std::make_unique<LocalAds>(LocalAds::Timing::RealSeconds, 30.0));
    ready(ads, "rewarded");
    ads.show("rewarded", onShow());
    frames(2);
    ads.skip();
    EXPECT_FALSE(ads.overlay().visible);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "skipped"}));
}

TEST_F(AdsTest, DeadOwnerGetsNoCallbacksButTheAdStillEnds) {
    auto& ads = use(std::make_unique<LocalAds>(LocalAds::Timing::Frames, 2));
    auto& owner = world->create("owner").add<Owner>();
    world->start();
    ready(ads, "rewarded");
    ads.show("rewarded", onShow(), &owner);
    // Destroyed before any frame has run, so even "started" has to be withheld.
    world->destroy(owner.object());
    frames(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.overlay().visible);
    // A second load and show, without an owner, prove that the first ad did not leave the service
    // stuck as already showing.
    ads.load("rewarded", onLoad());
    frames(1);
    ads.show("rewarded", onShow());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "started"}));
}

TEST_F(AdsTest, DoubleAnswersEachCallWithItsScriptedOutcome) {
    auto& ads = use(std::make_unique<ScriptedAds>());
    // Outcomes queue up separately for initialise, load and show, and are used in the order given;
    // a call that finds its queue empty succeeds.
    ads.scriptInitialise(false, "offline");
    ads.scriptInitialise(true);
    ads.scriptLoad(false, "no fill");
    ads.scriptShow(ScriptedAds::ShowOutcome::failed(AdShowError::NotReady, "not ready"));
    // The last argument makes the ad start before it fails, hence "started" ahead of the error in
    // the second row below.
    ads.scriptShow(ScriptedAds::ShowOutcome::failed(AdShowError::VideoPlayerError, "decoder", true));
    ads.scriptShow(ScriptedAds::ShowOutcome::skipped());
    ads.scriptShow(ScriptedAds::ShowOutcome::never());

    ads.initialise("g", true, onInit());
    frames(1);
    EXPECT_FALSE(ads.isInitialised()) << "a failed initialise leaves it uninitialised";
    ads.initialise("g", false, onInit());
    // One load outcome was scripted, so the first of these fails and the second gets the default
    // success.
    ads.load("rewarded", onLoad());
    ads.load("rewarded", onLoad());
    frames(1);
    EXPECT_TRUE(ads.isInitialised());
    EXPECT_EQ(events, (std::vector<std::string>{"init failed: offline", "init ok", "load failed: no fill",
                                                "loaded"}));

    // Rows follow the order of the scripted shows. The fourth starts and never ends, which must
    // not block the fifth.
    const struct {
        std::vector<std::string> expected;
    } shows[] = {
        {{failed(AdShowError::NotReady, "not ready")}},
        {{"started", failed(AdShowError::VideoPlayerError, "decoder")}},
        {{"started", "skipped"}},
        {{"started"}},
        {{"started", "completed"}},  // nothing scripted left: success
    };
    for (const auto& s : shows) {
        events.clear();
        ads.show("rewarded", onShow());
        frames(3);
        EXPECT_EQ(events, s.expected);
    }
    // The flag passed to initialise appears in the call log as "test" when true and "live" when
    // false.
    EXPECT_EQ(ads.calls().front(), "initialise g test");
    EXPECT_EQ(ads.calls()[1], "initialise g live");
}

TEST_F(AdsTest, DoubleCanNeverAnswer) {
    auto& ads = use(std::make_unique<ScriptedAds>());
    ads.setNeverAnswers(true);
    ads.initialise("g", true, onInit());
    ads.load("rewarded", onLoad());
    ads.show("rewarded", onShow());
    frames(5);
    EXPECT_TRUE(events.empty());
    // Calls are logged even when they get no answer.
    EXPECT_EQ(ads.calls().size(), 3u);
}

TEST_F(AdsTest, GameIdComesFromTheServicesAsset) {
    auto& ads = use(std::make_unique<ScriptedAds>());
    Ads::initialiseFromConfig(onInit());
    // No frame is needed first, because the double logs a call when it is made and not when it
    // answers.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialise zorvik-local test"}));
}

TEST_F(AdsTest, MissingServicesAssetIsReportedAndInitialiseFails) {
    DataPaths::setAssetsDir(dir / "no-assets");
    // With no service installed by the test, the initialise must still be answered, with the same
    // message an empty id gives.
    Ads::install(nullptr);
    Ads::initialiseFromConfig(onInit());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"init failed: no game id"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Platform/Services"));
}
