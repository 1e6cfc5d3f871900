// The settings screen and, through its static fields, the live settings the whole game reads: audio
// level, language, tilt, ad offers, ragdolls and two shown-only switches, stored in the preference
// store; driver patience and stop-cars live on the screen and start at their defaults every launch.
// Opened from the game screen it is the pause screen and stops game time.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/StaticEvent.h"
#include "engine/scene/World.h"
#include "progression/SettingsScreenView.h"
#include "traffic/TrafficOptions.h"

class FontManager;

class SettingsMenu : public engine::Component {
  public:
    using PatienceSetting = ::PatienceSetting;
    using StopCarsSetting = ::StopCarsSetting;
    using Row = SettingsScreenView::Row;
    enum class SettingsInvokedFrom { None = 0, CostumeScreen = 1, GameScreen = 2, JobScreen = 3 };

    static constexpr std::array<const char*, 15> lang_array = {
        "en", "zh-hans", "zh-hant", "ja", "ko", "es", "pt", "De", "nl", "fr", "fr_can", "Ru", "it", "tu", "ar"};

    // The links of each edition: worldwide first, then the regional edition.
    struct EditionLinks {
        const char* privacy;
        const char* userAgreement;
        const char* store;
        const char* supportMail;
    };
    static constexpr EditionLinks kWorldwideLinks{"https://zorvik.example/privacy", "https://zorvik.example/terms",
                                                  "https://store.example/developer/pindle", "support@zorvik.example"};
    static constexpr EditionLinks kRegionalLinks{"https://cn.zorvik.example/privacy", "https://cn.zorvik.example/terms",
                                                 "https://store.example/cn/developer/pindle",
                                                 "support-cn@zorvik.example"};
    // The pause ends this long after the close, on top of 0.65 of the panel's slide.
    static constexpr float kResumeDelay = 0.75f;

    static inline int AUDIO_SETTING = 0;
    static inline int LANG_SETTING = 0;
    static inline bool TILT_SETTING = true;
    static inline bool NOTIFICATION_SETTING = true;
    static inline bool BATTERY_SAVING_SETTING = false;
    static inline bool ADS_SETTING = true;
    static inline bool RAGDOLL_SETTING = false;

    engine::Handle<SettingsScreenView> view;
    engine::Handle<FontManager> fontManager;
    SettingsInvokedFrom _settingsInvokedFrom = SettingsInvokedFrom::None;
    PatienceSetting _patienceSetting = PatienceSetting::PS_5050;
    StopCarsSetting _stopCarsSetting = StopCarsSetting::SCS_ON;

    static SettingsMenu* Instance();
    // The screen with its view, closed.
    static SettingsMenu& Build(engine::World& world);

    // Reads every stored setting, applies the audio level and the gyroscope, and refreshes the screen.
    static void LoadSettings();
    static std::string GetLanguageString();
    static void UpdateFontsForLanguage();
    // Also restarts the ambient loop, which keeps the level it started with.
    static void ApplyAudioLevel();
    static inline engine::StaticEvent<> onAudioLevelApplied{"SettingsMenu.onAudioLevelApplied"};
    static PatienceSetting GetPatienceSetting();
    static StopCarsSetting GetStopCarsSetting();
    static bool REWARDED_ADS_DISABLED_SETTING();
    static std::string PatienceText(PatienceSetting s);
    static std::string StopCarsText(StopCarsSetting s);
    // "mailto:" + the address + the subject with the product, the system and the version, percent-encoded.
    static std::string SupportMailUrl(const std::string& address, const std::string& os, const std::string& version);

    // The maker's store page of this edition.
    static std::string StoreLink();

    static void ShowFromJobScreen();
    static void ShowFromCostumeScreen();
    static void ShowFromGameScreen();
    static void ShowPauseUI() { ShowFromGameScreen(); }
    static bool IsShowing();
    // True from the close of a pause until game time runs again.
    bool Resuming() const { return _resume.running(); }

    void onCreated() override;
    void ShowScreen(SettingsInvokedFrom source);
    void HideScreen();
    void OnRow(Row row);

    void AudioButton();
    void TiltButton();
    void LanguageButton();
    void AdsButton();
    void BatterySavingButton();
    void NotificationButton();
    void RagdollButton();
    void PrivacyPolicyButton();
    void UserAgreementButton();
    void PindleButton();
    void SupportButton();
    void PatienceButton();
    void StopCarsButton();

    void _SaveSettings(bool updateVisual);
    void _UpdateVisual();

  private:
    static void _ButtonPressed(bool positive);
    void ApplyEditionRows();
    engine::Routine EndPause(float wait);

    bool _lockBeforeOpen = false;
    engine::RoutineHandle _resume;
};
