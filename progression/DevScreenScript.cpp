#include "progression/DevScreenScript.h"

#include "core/LocMaster.h"
#include "engine/time/Time.h"
#include "progression/Job_UI.h"
#include "progression/RoundControl.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/PrizeVendor_UI.h"

std::optional<DevScreenScript::Screen> DevScreenScript::Parse(std::string_view text) {
    if (text == "settings") return Screen::Settings;
    if (text == "pause") return Screen::Pause;
    if (text == "jobs") return Screen::Jobs;
    if (text == "timeout") return Screen::TimeOut;
    if (text == "vendor") return Screen::PrizeVendor;
    return std::nullopt;
}

std::optional<int> DevScreenScript::LanguageIndex(std::string_view id) {
    for (size_t i = 0; i < SettingsMenu::lang_array.size(); ++i)
        if (id == SettingsMenu::lang_array[i]) return static_cast<int>(i);
    return std::nullopt;
}

void DevScreenScript::onFrame() {
    if (!_languageSet && !language.empty() && SettingsMenu::Instance()) {
        _languageSet = true;
        if (auto index = LanguageIndex(language)) {
            SettingsMenu::LANG_SETTING = *index;
            LocMaster::__language_id = language;
            SettingsMenu::UpdateFontsForLanguage();
            if (SettingsMenu* s = SettingsMenu::Instance()) s->_UpdateVisual();
        }
    }
    if (_done || screen == Screen::None || screen == Screen::TimeOut) return;
    _elapsed += engine::Time::unscaledDelta();
    if (_elapsed < delay) return;
    if (screen == Screen::Settings) {
        _done = true;
        SettingsMenu::ShowFromJobScreen();
        return;
    }
    if (screen == Screen::PrizeVendor) {
        if (PrizeVendor_UI* vendor = PrizeVendor_UI::Instance()) {
            _done = true;
            vendor->ShowFromButton();
        }
        return;
    }
    if (screen == Screen::Jobs) {
        if (Job_UI* jobs = Job_UI::Instance()) {
            _done = true;
            jobs->ShowJobUI();
        }
        return;
    }
    const RoundControl* round = RoundControl::Current();
    if (round && round->GetGameState() == BriskoTools::GameState::GS_PLAYING) {
        _done = true;
        SettingsMenu::ShowFromGameScreen();
    }
}
