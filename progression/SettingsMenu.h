// The live settings the whole game reads, loaded from and saved to the preference store.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "traffic/TrafficOptions.h"

class SettingsMenu : public engine::Component {
public:
    using PatienceSetting = ::PatienceSetting;
    using StopCarsSetting = ::StopCarsSetting;

    static constexpr std::array<const char*, 15> lang_array = {
        "en", "zh-hans", "zh-hant", "ja", "ko", "es", "pt", "De", "nl", "fr", "fr_can", "Ru", "it", "tu", "ar"};

    static inline int AUDIO_SETTING = 0;
    static inline int LANG_SETTING = 0;
    static inline bool TILT_SETTING = true;
    static inline bool NOTIFICATION_SETTING = true;
    static inline bool BATTERY_SAVING_SETTING = false;
    static inline bool ADS_SETTING = true;
    static inline bool RAGDOLL_SETTING = false;

    static SettingsMenu* Instance();

    // Reads every stored setting and applies the audio level and the gyroscope.
    static void LoadSettings();
    static std::string GetLanguageString();
    static void UpdateFontsForLanguage();
    static void ApplyAudioLevel();
    static PatienceSetting GetPatienceSetting();
    static StopCarsSetting GetStopCarsSetting();
    static bool REWARDED_ADS_DISABLED_SETTING();

    PatienceSetting _patienceSetting = PatienceSetting::PS_5050;
    StopCarsSetting _stopCarsSetting = StopCarsSetting::SCS_ON;

    void _SaveSettings(bool updateVisual);
};
