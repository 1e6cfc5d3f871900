/*
 * Exercises what runs at launch: the logo intro in its two forms, and deep links. The intro tests
 * step the world to just before and just after the moments that matter; transitionIn chooses
 * between fading in with a jingle before loading the game scene, and fading out with a call to
 * onHandOver. The link tests supply a URL at launch or later, then compare what the manager
 * recorded and logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DeepLinkLogger.h"
#include "core/DeepLinkManager.h"
#include "core/PersistentData.h"
#include "core/PindleIntro.h"
#include "core/qvlib/QvAudio.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/DeepLinks.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/core/SoundGroupFixture.h"

namespace {

using engine::ui::UiImage;

class StartUpTest : public test::SoundGroupFixture {
  protected:
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    UiImage& image(const char* name) {
        auto& o = world->create(name);
        o.add<engine::ui::UiRect>();
        return o.add<UiImage>();
    }
    // The object stays inactive until every field is set, so the intro starts with its images,
    // clip and callback in place. The count lives in the fixture and runs on across two intros in
    // one test.
    PindleIntro& intro(bool transitionIn) {
        auto& o = world->create("Intro");
        o.setActive(false);
        auto& i = o.add<PindleIntro>();
        i.Background = image("Background");
        i.LogoWW = image("LogoWW");
        i.LogoCN = image("LogoCN");
        i.pindleSFX = clipOf(0.8, "Jingle");
        i.transitionIn = transitionIn;
        i.onHandOver = [this] { ++handOvers; };
        o.setActive(true);
        return i;
    }
    int jingles() const {
        int n = 0;
        for (const engine::SoundPlayer* p : engine::Scene::findAll<engine::SoundPlayer>())
            n += p->object().name() == "TempAudio (Jingle)";
        return n;
    }
    int handOvers = 0;
};

TEST_F(StartUpTest, TheSplashFadesTheLogoInWithItsJingleAndLoadsTheGameAtFourSeconds) {
    engine::World::registerScene("Zorvik", [](engine::World& w) { w.create("GameSceneMarker"); });
    PindleIntro& splash = intro(true);
    UiImage& logo = *splash.LogoWW;
    frames(1);
    EXPECT_FALSE(logo.object().activeOwn());
    EXPECT_FALSE(splash.LogoCN->object().activeOwn());
    // With the frame above this reaches frame 78 (1.22 s), and the next step frame 100 (1.56 s),
    // so the whole fade must fall between them.
    seconds(1.2);
    EXPECT_LT(logo.color().a, 0.01f) << "not yet visible";
    seconds(0.35);
    EXPECT_TRUE(logo.object().activeOwn());
    EXPECT_FLOAT_EQ(logo.color().a, 1.0f) << "fully in by 1.5 s";
    EXPECT_FLOAT_EQ(logo.rect().scale().x, PindleIntro::kLogoScale);
    ASSERT_EQ(jingles(), 1);
    // These 154 frames lead to frame 254 (3.97 s) and 6 more to frame 260 (4.06 s), with the scene
    // load due in between.
    seconds(2.4);
    EXPECT_TRUE(engine::World::current().activeSceneName() != "Zorvik") << "still the splash at 3.95 s";
    seconds(0.1);
    EXPECT_EQ(engine::World::current().activeSceneName(), "Zorvik");
}

TEST_F(StartUpTest, TheLogoJingleIsSilentWhileTheGameSoundIsOff) {
    // No player object may appear at all: a player at zero volume would still be counted.
    QvLib::QvAudio::AUDIO_MULTIPLIER = 0.0f;
    intro(true);
    seconds(2.0);
    EXPECT_EQ(jingles(), 0);
}

TEST_F(StartUpTest, TheGameScenesLogoFadesOutAndHandsOverOnceAndAReloadOnlyHandsOver) {
    auto& persistent = world->create("PersistentData").add<Managers::PersistentData>();
    PindleIntro& first = intro(false);
    frames(1);
    EXPECT_TRUE(first.LogoWW->object().activeOwn());
    // Thirty frames in all are 0.47 s and 36 are 0.56 s, which brackets the hand-over; 19 more
    // give 0.86 s, when logo and background must be off.
    seconds(0.45);
    EXPECT_EQ(handOvers, 0);
    seconds(0.1);
    EXPECT_EQ(handOvers, 1) << "at the start of the fade, not its end";
    seconds(0.3);
    EXPECT_FALSE(first.LogoWW->object().activeOwn());
    EXPECT_FALSE(first.Background->object().activeOwn());
    // The second intro is built just like the first, so this flag is what makes it skip the logo
    // and hand over within a frame.
    persistent.SetIntroPlayed(true);
    PindleIntro& reload = intro(false);
    frames(1);
    EXPECT_EQ(handOvers, 2) << "the scene's one-time start still runs";
    EXPECT_FALSE(reload.object().activeOwn()) << "no logo";
    EXPECT_EQ(jingles(), 0);
}

struct LinkCase {
    const char* name;
    std::string url;
    // The expected deeplinkURL, and the text between the first question mark and the next; an
    // empty message means none is found.
    std::string recorded, message;
};

TEST_F(StartUpTest, DeepLinksAreLoggedWithTheMessageAfterTheirFirstQuestionMark) {
    const std::string longTail(5000, 'a');
    // The case without a link has to stay first: the loop never clears the log, and that case
    // expects no deep link line in it. In the long case the prefix takes 11 characters, so the
    // recorded URL is cut to maxLength in all. Of the escape sequence only the control character
    // goes; its printable [31m stays.
    const LinkCase cases[] = {
        {"none", "", "[none]", ""},
        {"one question mark", "zorvik://open?coins", "zorvik://open?coins", "coins"},
        {"two question marks", "zorvik://open?coins?extra", "zorvik://open?coins?extra", "coins"},
        {"nothing after it", "zorvik://open?", "zorvik://open?", ""},
        {"no question mark", "zorvik://open", "zorvik://open", ""},
        {"very long", "zorvik://x?" + longTail, "zorvik://x?" + longTail.substr(0, engine::DeepLinks::maxLength - 11),
         longTail.substr(0, engine::DeepLinks::maxLength - 11)},
        {"non-ASCII", "zorvik://open?m\xC3\xBCnzen\xE2\x9C\x93", "zorvik://open?m\xC3\xBCnzen\xE2\x9C\x93",
         "m\xC3\xBCnzen\xE2\x9C\x93"},
        {"control characters", "zorvik://open?a\nFAKE LINE\x1b[31m", "zorvik://open?aFAKE LINE[31m", "aFAKE LINE[31m"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The URL and the enabled logger come before the manager, which handles the launch link
        // while being added: the checks follow without a frame.
        engine::DeepLinks::setLaunchUrl(c.url);
        auto& o = world->create("DeepLinkManager");
        o.add<DeepLinkLogger>().ENABLED = true;
        auto& manager = o.add<DeepLinkManager>();
        EXPECT_EQ(manager.deeplinkURL, c.recorded);
        EXPECT_EQ(DeepLinkManager::Instance(), &manager);
        if (c.url.empty()) {
            EXPECT_FALSE(log.contains(engine::LogLevel::Info, "[ Deep Link ]"));
        } else {
            EXPECT_TRUE(log.has(engine::LogLevel::Info, "[ Deep Link ] Processing URL: " + c.recorded));
            EXPECT_TRUE(c.message.empty()
                            ? log.has(engine::LogLevel::Info, "[ Deep Link ] message not found within URL.")
                            : log.has(engine::LogLevel::Info, "[ Deep Link ] Attempting to execute message: " + c.message));
        }
        auto& copy = world->create("DeepLinkManager");
        copy.add<DeepLinkManager>();
        EXPECT_EQ(DeepLinkManager::Instance(), &manager) << "one per launch";
        // The next case expects its own manager to be the Instance, so this one has to go first.
        world->destroy(o);
        frames(1);
    }
}

TEST_F(StartUpTest, ALaterActivationIsProcessedAndWithoutALoggerNothingIsLogged) {
    auto& withLogger = world->create("DeepLinkManager");
    withLogger.add<DeepLinkLogger>().ENABLED = true;
    auto& manager = withLogger.add<DeepLinkManager>();
    engine::DeepLinks::activate("zorvik://later?gift");
    frames(1);
    EXPECT_EQ(manager.deeplinkURL, "zorvik://later?gift");
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "[ Deep Link ] Attempting to execute message: gift"));
    // Emptying the handle silences the log only; the URL is still recorded.
    manager._logger = {};
    engine::DeepLinks::activate("zorvik://quiet?x");
    frames(1);
    EXPECT_EQ(manager.deeplinkURL, "zorvik://quiet?x");
    EXPECT_FALSE(log.contains(engine::LogLevel::Info, "zorvik://quiet"));
}

}  // namespace
