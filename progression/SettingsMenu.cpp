#include "progression/SettingsMenu.h"

#include "core/BuildOptions.h"
#include "core/SaveManager.h"
#include "core/qvlib/QvAudio.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Device.h"
#include "engine/scene/Singleton.h"

namespace {

ENGINE_STATIC_RESET([] {
    SettingsMenu::AUDIO_SETTING = 0;
    SettingsMenu::LANG_SETTING = 0;
    SettingsMenu::TILT_SETTING = true;
    SettingsMenu::NOTIFICATION_SETTING = true;
    SettingsMenu::BATTERY_SAVING_SETTING = false;
    SettingsMenu::ADS_SETTING = true;
    SettingsMenu::RAGDOLL_SETTING = false;
});

bool chinaEdition() {
    const BuildOptions* o = BuildOptions::Active();
    return o && o->CN_VERSION();
}

}  // namespace

SettingsMenu* SettingsMenu::Instance() { return engine::Singleton<SettingsMenu>::get(); }

void SettingsMenu::LoadSettings() {
    const bool cn = chinaEdition();
    AUDIO_SETTING = SaveManager::GetInt("AUDIO_SETTING", 0);
    LANG_SETTING = SaveManager::GetInt("LANG_SETTING", cn ? 1 : 0);
    // These four are stored inverted: 0 means on.
    TILT_SETTING = SaveManager::GetInt("TILT_SETTING", 0) == 0;
    NOTIFICATION_SETTING = SaveManager::GetInt("NOTIFICATION_SETTING", 0) == 0;
    BATTERY_SAVING_SETTING = SaveManager::GetInt("BATTERY_SAVING_SETTING", 1) == 0;
    ADS_SETTING = SaveManager::GetInt("ADS_SETTING", 0) == 0;
    RAGDOLL_SETTING = SaveManager::GetInt("RAGDOLL_SETTING_V3", 0) == 1 && !cn;
    ApplyAudioLevel();
    engine::Device::setGyroscopeEnabled(TILT_SETTING);
}

void SettingsMenu::ApplyAudioLevel() {
    QvLib::QvAudio::AUDIO_MULTIPLIER = AUDIO_SETTING == 0 ? 1.0f : AUDIO_SETTING == 1 ? 0.5f : 0.0f;
}

std::string SettingsMenu::GetLanguageString() {
    // A stored index from another build could be out of range: fall back to the first language.
    if (LANG_SETTING < 0 || LANG_SETTING >= static_cast<int>(lang_array.size())) return lang_array[0];
    return lang_array[static_cast<size_t>(LANG_SETTING)];
}

void SettingsMenu::UpdateFontsForLanguage() {}

SettingsMenu::PatienceSetting SettingsMenu::GetPatienceSetting() {
    SettingsMenu* s = Instance();
    return s ? s->_patienceSetting : PatienceSetting::PS_5050;
}

SettingsMenu::StopCarsSetting SettingsMenu::GetStopCarsSetting() {
    SettingsMenu* s = Instance();
    return s ? s->_stopCarsSetting : StopCarsSetting::SCS_ON;
}

bool SettingsMenu::REWARDED_ADS_DISABLED_SETTING() { return !chinaEdition() && !ADS_SETTING; }

void SettingsMenu::_SaveSettings(bool) {
    SaveManager::SetInt("AUDIO_SETTING", AUDIO_SETTING);
    SaveManager::SetInt("LANG_SETTING", LANG_SETTING);
    SaveManager::SetInt("TILT_SETTING", TILT_SETTING ? 0 : 1);
    SaveManager::SetInt("NOTIFICATION_SETTING", NOTIFICATION_SETTING ? 0 : 1);
    SaveManager::SetInt("BATTERY_SAVING_SETTING", BATTERY_SAVING_SETTING ? 0 : 1);
    SaveManager::SetInt("ADS_SETTING", ADS_SETTING ? 0 : 1);
    SaveManager::SetInt("RAGDOLL_SETTING_V3", RAGDOLL_SETTING ? 1 : 0);
}
