// The settings screen: every setting's cycle, its stored key and its effect; the pause; the links; and
// the input lock a closing hands back.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/FontManager.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "core/qvlib/QvAudio.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Url.h"
#include "engine/time/Time.h"
#include "progression/UI.h"
#include "round/AmbientSound.h"
#include "round/SoundManager.h"
#include "tests/support/RoundFixture.h"

namespace {

using test::RoundFixture;
using Row = SettingsScreenView::Row;
using From = SettingsMenu::SettingsInvokedFrom;

// The tests press the buttons of the settings screen and compare three things: the stored key, the
// live value and what the screen shows. Build sets up the scene before each test, and the helpers
// reach the menu and its view through the singletons, so they work only after it. The restart test
// replaces the world and opens a store file of its own. Others check the pause, the links and the
// input lock, where the order of opening, closing and running frames matters.
class Settings : public RoundFixture {
  protected:
    void SetUp() override { Build(); }
    SettingsMenu& menu() const { return *SettingsMenu::Instance(); }
    SettingsScreenView& view() const { return *menu().view; }
    std::string Label(Row r) const { return view().At(r).label->text(); }
    bool GameplayShown() const { return UI::Instance()->gameplayCanvas->activeOwn(); }
};

TEST_F(Settings, EveryStoredSwitchCyclesStoresItsKeyAndReadsBackAsTheDefaultsSay) {
    // Stored and live values are listed apart because some keys are stored the other way round.
    // For tilt, the first press stores 1 and switches the gyroscope off, so live reads 0. Live is
    // a function, so it is read afresh after each press.
    struct Case {
        Row row;
        const char* key;
        std::vector<int> storedAfterEachPress;
        std::function<int()> live;
        std::vector<int> liveAfterEachPress;
    };
    const Case cases[] = {
        {Row::Audio, "AUDIO_SETTING", {1, 2, 0}, [] { return SettingsMenu::AUDIO_SETTING; }, {1, 2, 0}},
        {Row::Tilt, "TILT_SETTING", {1, 0}, [] { return int(engine::Device::gyroscopeEnabled()); }, {0, 1}},
        {Row::Notifications, "NOTIFICATION_SETTING", {1, 0}, [] { return int(SettingsMenu::NOTIFICATION_SETTING); }, {0, 1}},
        {Row::Battery, "BATTERY_SAVING_SETTING", {0, 1}, [] { return int(SettingsMenu::BATTERY_SAVING_SETTING); }, {1, 0}},
        {Row::Ads, "ADS_SETTING", {1, 0}, [] { return int(SettingsMenu::REWARDED_ADS_DISABLED_SETTING()); }, {1, 0}},
        {Row::Ragdolls, "RAGDOLL_SETTING_V3", {1, 0}, [] { return int(GameMode_Zorvik::Instance()->RagdollsOn()); }, {1, 0}},
    };
    // A first launch: full sound, tilt, notifications and ad offers on; battery saving and ragdolls off.
    EXPECT_EQ(SettingsMenu::AUDIO_SETTING, 0);
    EXPECT_TRUE(SettingsMenu::TILT_SETTING);
    EXPECT_TRUE(SettingsMenu::NOTIFICATION_SETTING);
    EXPECT_FALSE(SettingsMenu::BATTERY_SAVING_SETTING);
    EXPECT_TRUE(SettingsMenu::ADS_SETTING);
    EXPECT_FALSE(SettingsMenu::RAGDOLL_SETTING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each list covers one full cycle, so every row ends on the value it had at first launch.
        for (size_t i = 0; i < c.storedAfterEachPress.size(); ++i) {
            menu().OnRow(c.row);
            // The fallback of -1 is not a value of any setting here, so a press that stored
            // nothing would fail.
            EXPECT_EQ(SaveManager::GetInt(c.key, -1), c.storedAfterEachPress[i]) << "press " << i + 1;
            EXPECT_EQ(c.live(), c.liveAfterEachPress[i]) << "press " << i + 1;
        }
    }
}

TEST_F(Settings, TheAudioLevelSetsTheSoundFactorAndRestartsTheAmbienceAndAnOutOfRangeStoredLevelLeavesIt) {
    AmbientSound& ambience = *SoundManager::Instance()->GetAmbience();
    ASSERT_NE(ambience.GetAmbienceInstance(), nullptr) << "the ambience plays from the first update";
    // Taken at the default level, where the factor is 1, so it is the base for all the volumes
    // below.
    const float full = ambience.GetAmbienceInstance()->volume();
    const float factors[] = {0.5f, 0.0f, 1.0f};
    for (float f : factors) {
        SCOPED_TRACE(f);
        // This pointer is kept only to be compared. The press restarts the loop, so the old player
        // must not be read afterwards.
        const engine::SoundPlayer* before = ambience.GetAmbienceInstance();
        menu().AudioButton();
        EXPECT_FLOAT_EQ(QvLib::QvAudio::AUDIO_MULTIPLIER, f);
        const engine::SoundPlayer* now = ambience.GetAmbienceInstance();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, before) << "the loop starts again";
        // The volume is worked out from the base each time, not from the last level. Otherwise the
        // third press could not get back to full after the second had made it 0.
        EXPECT_FLOAT_EQ(now->volume(), full * f) << "at the new level";
    }
    SaveManager::SetInt("AUDIO_SETTING", 7);
    // A level of 7 has no factor. Setting 0.5 by hand first, which is not the default, shows that
    // loading leaves the factor alone and does not reset it to 1.
    QvLib::QvAudio::AUDIO_MULTIPLIER = 0.5f;
    SettingsMenu::LoadSettings();
    EXPECT_FLOAT_EQ(QvLib::QvAudio::AUDIO_MULTIPLIER, 0.5f);
}

TEST_F(Settings, TheLanguageButtonWalksEveryLanguageAndBackToEnglishRewritingLabelsAndFonts) {
    FontManager& fonts = *FontManager::Instance();
    int changes = 0;
    // The lambda refers to a local counter, so it has to be removed before the test returns, or a
    // later language change would write to a dead variable.
    auto token = FontManager::onLanguageChangeDelegate.add([&] { ++changes; });
    // The loop runs one step past the last index. The remainder turns that step into index 0, so
    // the last press must land on English again.
    for (size_t i = 1; i <= SettingsMenu::lang_array.size(); ++i) {
        menu().LanguageButton();
        const std::string want = SettingsMenu::lang_array[i % SettingsMenu::lang_array.size()];
        SCOPED_TRACE(want);
        EXPECT_EQ(LocMaster::__language_id, want);
        EXPECT_EQ(SaveManager::GetInt("LANG_SETTING", -1), static_cast<int>(i % SettingsMenu::lang_array.size()));
        EXPECT_EQ(Label(Row::Audio), LocMaster::GetText("SETTINGS_AUDIO"));
        EXPECT_EQ(view().At(Row::Language).value->text(), LocMaster::GetText("LANGUAGE_NAME"));
        const auto& font = view().At(Row::Audio).label->font();
        // English has a font asset of its own, and all the other languages share the second one.
        EXPECT_EQ(font, want == "en" ? fonts.asset2D_English : fonts.asset2D_Other);
    }
    EXPECT_EQ(changes, static_cast<int>(SettingsMenu::lang_array.size()));
    EXPECT_EQ(LocMaster::__language_id, "en") << "after \"ar\" comes \"en\"";
    FontManager::onLanguageChangeDelegate.remove(token);
}

TEST_F(Settings, PatienceAndStopCarsCycleOnTheScreenAndTheTrafficReadsThem) {
    using P = SettingsMenu::PatienceSetting;
    // The cycle starts at 50/50, so that value comes last: the fourth press returns to where the
    // launch began.
    const P patience[] = {P::PS_ALL, P::PS_TAXI, P::PS_NONE, P::PS_5050};
    const char* texts[] = {"Patience: ALL", "Patience: TAXI", "Patience: NONE", "Patience: 50/50"};
    EXPECT_EQ(GameMode_Zorvik::Instance()->GetPatienceSetting(), P::PS_5050) << "every launch starts at 50/50";
    for (int i = 0; i < 4; ++i) {
        menu().PatienceButton();
        EXPECT_EQ(GameMode_Zorvik::Instance()->GetPatienceSetting(), patience[i]);
        EXPECT_EQ(Label(Row::Patience), texts[i]);
    }
    using S = SettingsMenu::StopCarsSetting;
    // The first press switches it off and the second on again, so two presses make the whole
    // cycle.
    menu().StopCarsButton();
    EXPECT_EQ(GameMode_Zorvik::Instance()->GetStopCarsSetting(), S::SCS_OFF);
    EXPECT_EQ(Label(Row::StopCars), "Stop Cars: OFF");
    menu().StopCarsButton();
    EXPECT_EQ(GameMode_Zorvik::Instance()->GetStopCarsSetting(), S::SCS_ON);
    EXPECT_EQ(Label(Row::StopCars), "Stop Cars: ON");
}

TEST_F(Settings, LinksOpenOnlyAsWebOrMailAddressesWithTheSubjectPercentEncoded) {
    // The system name and version go into the subject, where spaces and brackets must be encoded:
    // a space becomes %20, and the brackets %28 and %29. The address itself stays as it is.
    EXPECT_EQ(SettingsMenu::SupportMailUrl("help@zorvik.example", "Linux 6.1", "1.2.0"),
              "mailto:help@zorvik.example?subject=Zorvik%20%28Linux%206.1%20v1.2.0%29");
    // The characters &, ?, = and # have a meaning of their own in a link, so each must come out
    // encoded: %26, %3F, %3D and %23.
    EXPECT_EQ(SettingsMenu::SupportMailUrl("a@b.example", "OS <b>&?=#", "1"),
              "mailto:a@b.example?subject=Zorvik%20%28OS%20%3Cb%3E%26%3F%3D%23%20v1%29")
        << "nothing from the system can end the subject or add a header";
    // The list of opened links may already hold entries, so the test counts from its present size.
    const size_t before = engine::Url::opened().size();
    menu().PrivacyPolicyButton();
    menu().PindleButton();
    menu().SupportButton();
    menu().UserAgreementButton();
    const auto& opened = engine::Url::opened();
    // This stops the test if the count is wrong, because the three entries are read by index
    // below. Four presses add three links.
    ASSERT_EQ(opened.size(), before + 3) << "the user agreement opens only in the regional edition";
    EXPECT_EQ(opened[before], SettingsMenu::kWorldwideLinks.privacy);
    EXPECT_EQ(opened[before + 1], SettingsMenu::kWorldwideLinks.store);
    // A search backwards from position 0 can only match at the very start, so this checks that the
    // link begins with the mail scheme.
    EXPECT_EQ(opened[before + 2].rfind("mailto:", 0), 0u);
}

TEST_F(Settings, ClosingHandsBackTheInputLockThatWasInForceWhenItOpened) {
    // Both cases are needed. A menu that simply unlocked on closing would pass the first and fail
    // the second, where a screen below still holds the input.
    for (bool lockedUnder : {false, true}) {
        SCOPED_TRACE(lockedUnder ? "over a screen that holds clicks" : "over the menu");
        GameMode_Zorvik::inputLocked = lockedUnder;
        SettingsMenu::ShowFromCostumeScreen();
        EXPECT_TRUE(SettingsMenu::IsShowing());
        EXPECT_TRUE(GameMode_Zorvik::inputLocked);
        menu().HideScreen();
        EXPECT_FALSE(SettingsMenu::IsShowing());
        EXPECT_EQ(GameMode_Zorvik::inputLocked, lockedUnder);
    }
}

TEST_F(Settings, ThePauseStopsTimeAndResumesOnlyAfterTheSlideAndThreeQuartersOfASecond) {
    StartRound();
    SettingsMenu::ShowFromGameScreen();
    frames(2);
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_FALSE(GameplayShown());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    EXPECT_EQ(view().header->text(), LocMaster::GetText("PAUSE_HEADER"));
    // The slide's length is read before closing, because the moment of resuming depends on it.
    const float slide = view().content->duration;
    menu().HideScreen();
    // The game resumes when 65 % of the slide and then the delay have passed. With a slide of 0.5
    // s and a delay of 0.75 s, that would be 0.325 + 0.75 = 1.075 s.
    const double resumeAt = 0.65 * slide + SettingsMenu::kResumeDelay;
    // Turns the time into frames at 64 per second, cut to a whole number, less one for margin. The
    // 1.075 s above would give 68.8, so 68, and then 67 frames.
    const int stillPaused = static_cast<int>(resumeAt * 64.0) - 1;
    frames(stillPaused);
    EXPECT_EQ(engine::Time::scale(), 0.0f) << "still paused " << stillPaused << " frames after the close";
    EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    // These frames cross the moment of resuming. The countdown must run although the game's time
    // scale is 0, or the pause would not end.
    frames(3);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_TRUE(GameplayShown());
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_EQ(state(), GameState::GS_PLAYING);
}

TEST_F(Settings, TheStoredSettingsAreStillSetAfterARestartAndTheScreenOnlyOptionsAreNot) {
    // The process id in the name keeps test runs at the same time from sharing one file. A
    // leftover with the same name is removed first, so the test starts from the defaults.
    const auto file = std::filesystem::temp_directory_path() / ("zorvik-settings-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(file);
    // The old world goes before the store is changed, and the file is opened before Build, which
    // loads the settings from it.
    FreshWorld();
    ASSERT_TRUE(engine::Prefs::open(file));
    Build();
    menu().AudioButton();
    menu().LanguageButton();
    menu().RagdollButton();
    // Patience is moved away from 50/50 on purpose. Only then does finding 50/50 after the restart
    // show that it was not kept.
    menu().PatienceButton();
    // The file is closed and opened again around a new world, so the values below have to come
    // from the file.
    engine::Prefs::close();
    FreshWorld();
    ASSERT_TRUE(engine::Prefs::open(file));
    Build();
    EXPECT_EQ(SettingsMenu::AUDIO_SETTING, 1);
    // The stored level must also be put to work: level 1 means a factor of 0.5.
    EXPECT_FLOAT_EQ(QvLib::QvAudio::AUDIO_MULTIPLIER, 0.5f);
    // One press moved the language from English to the next entry of the list.
    EXPECT_EQ(LocMaster::__language_id, "zh-hans");
    EXPECT_EQ(Label(Row::Audio), LocMaster::GetText("SETTINGS_AUDIO"));
    EXPECT_TRUE(SettingsMenu::RAGDOLL_SETTING);
    EXPECT_EQ(SettingsMenu::GetPatienceSetting(), SettingsMenu::PatienceSetting::PS_5050);
    // The store is closed before its file is deleted, so nothing is still using it.
    engine::Prefs::close();
    std::filesystem::remove(file);
}

}  // namespace
