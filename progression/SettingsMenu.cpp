/*
 * Runs the settings screen, which doubles as the pause screen, and keeps the settings as static
 * values that can be read without a menu. A tap on a row reaches OnRow, which passes it to that
 * row's button method; a toggle there changes its value, applies it where it acts at once, then
 * saves and redraws through _SaveSettings. ShowScreen and HideScreen take and give back the
 * round's click lock, and _settingsInvokedFrom records both that the screen is open and who opened
 * it. Opened from the game screen, it also stops time, which EndPause starts again shortly after
 * closing.
 */
#include "progression/SettingsMenu.h"

#include "core/BuildOptions.h"
#include "core/ColourPalette.h"
#include "core/FontManager.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "core/UIFeedback.h"
#include "core/qvlib/QvAudio.h"
#include "core/qvlib/QvTween.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Device.h"
#include "engine/platform/Url.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "progression/RoundControl.h"
#include "progression/UI.h"

using Ease = QvLib::QvTween::EaseType;
using Row = SettingsScreenView::Row;

namespace {

// These match what LoadSettings gives for an empty save outside the China edition, so a default
// changed in one place has to change in the other.
ENGINE_STATIC_RESET([] {
    SettingsMenu::AUDIO_SETTING = 0;
    SettingsMenu::LANG_SETTING = 0;
    SettingsMenu::TILT_SETTING = true;
    SettingsMenu::NOTIFICATION_SETTING = true;
    SettingsMenu::BATTERY_SAVING_SETTING = false;
    SettingsMenu::ADS_SETTING = true;
    SettingsMenu::RAGDOLL_SETTING = false;
});

const engine::Color kOn{0.2f, 0.7f, 0.35f, 1.0f};
const engine::Color kOff{0.85f, 0.3f, 0.3f, 1.0f};
const engine::Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kLink{0.2f, 0.45f, 0.85f, 1.0f};

// Without active build options the game counts as the worldwide edition.
bool chinaEdition() {
    const BuildOptions* o = BuildOptions::Active();
    return o && o->CN_VERSION();
}

const SettingsMenu::EditionLinks& Links() {
    return chinaEdition() ? SettingsMenu::kRegionalLinks : SettingsMenu::kWorldwideLinks;
}

void SetLocked(bool locked) {
    if (RoundControl* round = RoundControl::Current()) round->SetInputLocked(locked);
}

// With no round running there is no lock: this reads false and SetLocked does nothing.
bool Locked() {
    const RoundControl* round = RoundControl::Current();
    return round && round->InputLocked();
}

void ToggleGameplay(bool on) {
    if (UI* ui = UI::Instance()) ui->ToggleGameplayCanvas(on);
}

}  // namespace

SettingsMenu* SettingsMenu::Instance() { return engine::Singleton<SettingsMenu>::get(); }

SettingsMenu& SettingsMenu::Build(engine::World& world) {
    auto& menu = world.create("SettingsMenu").add<SettingsMenu>();
    // The row and close callbacks hold a handle, so a tap that arrives after the menu is gone does
    // nothing. The view is set only once the component exists, which is why the methods that draw
    // check it for null.
    const engine::Handle<SettingsMenu> self(menu);
    menu.view = SettingsScreenView::Build(
        world, [self](Row r) { if (SettingsMenu* m = self.get()) m->OnRow(r); },
        [self] { if (SettingsMenu* m = self.get()) m->HideScreen(); });
    return menu;
}

void SettingsMenu::onCreated() {
    engine::Singleton<SettingsMenu>::claim(*this, engine::SingletonPolicy::DestroyComponent);
    // As long as Build has not set the view, both calls return at once; ShowScreen fills the rows
    // later through LoadSettings.
    ApplyEditionRows();
    _UpdateVisual();
}

// ---- Live settings -----------------------------------------------------------------------------------

void SettingsMenu::LoadSettings() {
    const bool cn = chinaEdition();
    AUDIO_SETTING = SaveManager::GetInt("AUDIO_SETTING", 0);
    // The language default depends on the edition: with nothing stored, index 1 in the China
    // edition and 0 elsewhere.
    LANG_SETTING = SaveManager::GetInt("LANG_SETTING", cn ? 1 : 0);
    // These four are stored inverted: 0 means on.
    TILT_SETTING = SaveManager::GetInt("TILT_SETTING", 0) == 0;
    NOTIFICATION_SETTING = SaveManager::GetInt("NOTIFICATION_SETTING", 0) == 0;
    // The default is 1 here, not 0, so battery saving starts off while the other inverted settings
    // start on.
    BATTERY_SAVING_SETTING = SaveManager::GetInt("BATTERY_SAVING_SETTING", 1) == 0;
    ADS_SETTING = SaveManager::GetInt("ADS_SETTING", 0) == 0;
    // Stored straight, unlike the four above: 1 means on. In the China edition a stored 1 still
    // loads as off.
    RAGDOLL_SETTING = SaveManager::GetInt("RAGDOLL_SETTING_V3", 0) == 1 && !cn;
    ApplyAudioLevel();
    engine::Device::setGyroscopeEnabled(TILT_SETTING);
    if (SettingsMenu* s = Instance()) {
        s->ApplyEditionRows();
        s->_UpdateVisual();
    }
}

// Level 0 is full volume, 1 is half and 2 is silent. Listeners of onAudioLevelApplied are told
// after the multiplier is set, so they can read the new value, and they are told even when the
// level did not change.
void SettingsMenu::ApplyAudioLevel() {
    // A stored level outside 0..2 leaves the sound as it is.
    if (AUDIO_SETTING == 0) QvLib::QvAudio::AUDIO_MULTIPLIER = 1.0f;
    if (AUDIO_SETTING == 1) QvLib::QvAudio::AUDIO_MULTIPLIER = 0.5f;
    if (AUDIO_SETTING == 2) QvLib::QvAudio::AUDIO_MULTIPLIER = 0.0f;
    onAudioLevelApplied.raise();
}

std::string SettingsMenu::GetLanguageString() {
    // A stored index from another build could be out of range: fall back to the first language.
    if (LANG_SETTING < 0 || LANG_SETTING >= static_cast<int>(lang_array.size())) return lang_array[0];
    return lang_array[static_cast<size_t>(LANG_SETTING)];
}

// Uses the font manager remembered by the menu and falls back to the global one, which the menu
// then remembers for next time. With neither, the fonts stay as they are.
void SettingsMenu::UpdateFontsForLanguage() {
    SettingsMenu* s = Instance();
    FontManager* fonts = s ? s->fontManager.get() : nullptr;
    if (!fonts) fonts = FontManager::Instance();
    if (s && fonts) s->fontManager = *fonts;
    if (fonts) fonts->UpdateFonts();
}

// Without a menu the answer is 50/50, and GetStopCarsSetting likewise answers on, so callers need
// no check of their own.
SettingsMenu::PatienceSetting SettingsMenu::GetPatienceSetting() {
    SettingsMenu* s = Instance();
    return s ? s->_patienceSetting : PatienceSetting::PS_5050;
}

SettingsMenu::StopCarsSetting SettingsMenu::GetStopCarsSetting() {
    SettingsMenu* s = Instance();
    return s ? s->_stopCarsSetting : StopCarsSetting::SCS_ON;
}

// True only outside the China edition with the ads setting off. In the China edition the row still
// flips ADS_SETTING, but this stays false.
bool SettingsMenu::REWARDED_ADS_DISABLED_SETTING() { return !chinaEdition() && !ADS_SETTING; }

std::string SettingsMenu::PatienceText(PatienceSetting s) {
    switch (s) {
        case PatienceSetting::PS_ALL: return "Patience: ALL";
        case PatienceSetting::PS_TAXI: return "Patience: TAXI";
        case PatienceSetting::PS_NONE: return "Patience: NONE";
        case PatienceSetting::PS_5050: return "Patience: 50/50";
    }
    // Reached only by a value that is none of the enumerators, for instance one cast from an int.
    return "Patience: 50/50";
}

std::string SettingsMenu::StopCarsText(StopCarsSetting s) {
    return s == StopCarsSetting::SCS_ON ? "Stop Cars: ON" : "Stop Cars: OFF";
}

// The subject is encoded because its spaces and brackets cannot stand unescaped in a link. The
// address goes in as given, so it has to be valid in a link already.
std::string SettingsMenu::SupportMailUrl(const std::string& address, const std::string& os, const std::string& version) {
    return "mailto:" + address + "?subject=" + engine::Url::encode("Zorvik (" + os + " v" + version + ")");
}

// Has to mirror LoadSettings key by key, including which flags are inverted: tilt on is written as
// 0 and read back as on, ragdolls on as 1. Patience and stop cars are not written, so those
// choices last only as long as this menu object.
void SettingsMenu::_SaveSettings(bool updateVisual) {
    SaveManager::SetInt("AUDIO_SETTING", AUDIO_SETTING);
    SaveManager::SetInt("LANG_SETTING", LANG_SETTING);
    SaveManager::SetInt("TILT_SETTING", TILT_SETTING ? 0 : 1);
    SaveManager::SetInt("NOTIFICATION_SETTING", NOTIFICATION_SETTING ? 0 : 1);
    SaveManager::SetInt("BATTERY_SAVING_SETTING", BATTERY_SAVING_SETTING ? 0 : 1);
    SaveManager::SetInt("ADS_SETTING", ADS_SETTING ? 0 : 1);
    SaveManager::SetInt("RAGDOLL_SETTING_V3", RAGDOLL_SETTING ? 1 : 0);
    if (updateVisual) _UpdateVisual();
}

// ---- The screen ----------------------------------------------------------------------------------------

void SettingsMenu::ApplyEditionRows() {
    SettingsScreenView* v = view.get();
    if (!v) return;
    v->ShowRow(Row::UserAgreement, chinaEdition());
}

// Rewrites every text on each call, which is how a language change reaches the open screen.
// Patience and stop cars are the exception to translation: their labels are fixed English strings.
void SettingsMenu::_UpdateVisual() {
    SettingsScreenView* v = view.get();
    if (!v) return;
    auto onOff = [v](Row r, bool on) { v->SetIcon(r, on ? "Check" : "Cross", on ? kOn : kOff); };
    static constexpr const char* kAudioIcons[] = {"emoji:1F50A", "emoji:1F509", "emoji:1F507"};
    // The check keeps a stored level outside 0..2 from reading past the icon array; the row then
    // keeps the icon it had.
    if (AUDIO_SETTING >= 0 && AUDIO_SETTING <= 2) v->SetIcon(Row::Audio, kAudioIcons[AUDIO_SETTING], kPlain);
    onOff(Row::Tilt, TILT_SETTING);
    onOff(Row::Ads, ADS_SETTING);
    onOff(Row::Battery, BATTERY_SAVING_SETTING);
    onOff(Row::Notifications, NOTIFICATION_SETTING);
    onOff(Row::Ragdolls, RAGDOLL_SETTING);
    for (Row r : {Row::Support, Row::Privacy, Row::UserAgreement, Row::Pindle}) v->SetIcon(r, "Arrow", kLink);
    v->SetValue(Row::Language, LocMaster::GetText("LANGUAGE_NAME"));
    v->SetLabel(Row::Audio, LocMaster::GetText("SETTINGS_AUDIO"));
    v->SetLabel(Row::Tilt, LocMaster::GetText("SETTINGS_TILT"));
    v->SetLabel(Row::Language, LocMaster::GetText("SETTINGS_LANGUAGE"));
    v->SetLabel(Row::Ads, LocMaster::GetText("SETTINGS_AD"));
    v->SetLabel(Row::Battery, LocMaster::GetText("SETTINGS_BATTERY"));
    v->SetLabel(Row::Notifications, LocMaster::GetText("SETTINGS_NOTIFICATIONS"));
    v->SetLabel(Row::Ragdolls, LocMaster::GetText("SETTINGS_RAGDOLLS"));
    v->SetLabel(Row::UserAgreement, LocMaster::GetText("SETTINGS_USER"));
    v->SetLabel(Row::Privacy, LocMaster::GetText("SETTINGS_PRIVACY"));
    v->SetLabel(Row::Support, LocMaster::GetText("SETTINGS_SUPPORT"));
    v->SetLabel(Row::Pindle, LocMaster::GetText("SETTINGS_PINDLE"));
    v->SetLabel(Row::Patience, PatienceText(_patienceSetting));
    v->SetLabel(Row::StopCars, StopCarsText(_stopCarsSetting));
    // Opened from the game screen, the same view is headed as a pause and its close button offers
    // to resume. _settingsInvokedFrom must therefore be set before this runs.
    const bool paused = _settingsInvokedFrom == SettingsInvokedFrom::GameScreen;
    if (engine::ui::UiText* h = v->header.get()) h->setText(LocMaster::GetText(paused ? "PAUSE_HEADER" : "SETTINGS_HEADER"));
    if (engine::ui::UiText* c = v->closeLabel.get()) c->setText(LocMaster::GetText(paused ? "PAUSE_RESUME" : "SETTINGS_DONE"));
}

void SettingsMenu::ShowFromJobScreen() {
    if (SettingsMenu* s = Instance()) s->ShowScreen(SettingsInvokedFrom::JobScreen);
}

std::string SettingsMenu::StoreLink() { return Links().store; }

void SettingsMenu::ShowFromCostumeScreen() {
    if (SettingsMenu* s = Instance()) s->ShowScreen(SettingsInvokedFrom::CostumeScreen);
}

void SettingsMenu::ShowFromGameScreen() {
    if (SettingsMenu* s = Instance()) s->ShowScreen(SettingsInvokedFrom::GameScreen);
}

// Turns false as soon as HideScreen has run, although the slide-out and the end of a pause may
// still be under way.
bool SettingsMenu::IsShowing() {
    const SettingsMenu* s = Instance();
    return s && s->_settingsInvokedFrom != SettingsInvokedFrom::None;
}

// Does nothing when the screen is already open, so the first opener stays on record and the
// remembered lock is not overwritten.
void SettingsMenu::ShowScreen(SettingsInvokedFrom source) {
    if (_settingsInvokedFrom != SettingsInvokedFrom::None) return;
    // A pause still ending hands its held lock and time over to this opening.
    const bool resuming = _resume.running();
    if (resuming) stopRoutine(_resume);
    // Set before LoadSettings, because that redraws the view and the heading is chosen from this
    // value.
    _settingsInvokedFrom = source;
    LoadSettings();
    _ButtonPressed(true);
    SettingsScreenView* v = view.get();
    if (v)
        if (Transitionable2DUI* c = v->content.get()) c->TransitionIn(0.0f, false);
    if (engine::ui::UiImage* bg = v ? v->background.get() : nullptr) {
        // A fade-out left from a quick close would otherwise go on working against the fade-in
        // below.
        QvLib::QvTween::StopTweens(bg->object());
        bg->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        bg->setCatchesTaps(true);
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, 0.25f, ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BACKGROUND_UI));
    }
    // Has to be read before the lock is taken. When a pause is still ending, the lock seen here is
    // the one this screen holds itself; remembering it would leave clicks locked after the next
    // close, so the earlier value is kept.
    if (!resuming) _lockBeforeOpen = Locked();
    SetLocked(true);
    if (source == SettingsInvokedFrom::GameScreen) {
        engine::Time::setScale(0.0f);
        ToggleGameplay(false);
    }
}

void SettingsMenu::HideScreen() {
    if (_settingsInvokedFrom == SettingsInvokedFrom::None) return;
    // Comes while _settingsInvokedFrom still names the opener, so a pause keeps its pause heading
    // as it slides away.
    _SaveSettings(true);
    SettingsScreenView* v = view.get();
    float slide = 0.0f;
    if (Transitionable2DUI* c = v ? v->content.get() : nullptr) {
        slide = c->duration;
        c->TransitionOut(0.0f, false);
    }
    if (engine::ui::UiImage* bg = v ? v->background.get() : nullptr) {
        QvLib::QvTween::StopTweens(bg->object());
        QvLib::QvTween::TweenColor(*bg, Ease::Linear, 0.3f, engine::Color{0.0f, 0.0f, 0.0f, 0.0f},
                                   {.setActive = true, .delay = 0.1f});
        // Taps pass through from the moment of closing, not from the end of the fade; after a
        // pause, the round's lock still holds until EndPause releases it.
        bg->setCatchesTaps(false);
    }
    _ButtonPressed(false);
    if (_settingsInvokedFrom == SettingsInvokedFrom::GameScreen) {
        // The wait is 0.65 of the slide's length: a slide of 0.4 seconds gives 0.26, and
        // kResumeDelay comes on top. Without a content panel the slide counts as 0 and only
        // kResumeDelay is left.
        _resume = startRoutine(EndPause(0.65f * slide));
    } else {
        // The screen underneath (the costume or jobs screen) keeps its own lock.
        SetLocked(_lockBeforeOpen);
    }
    // Cleared last, since the redraw and the choice between the two endings above both depend on
    // it.
    _settingsInvokedFrom = SettingsInvokedFrom::None;
}

// Waits in real seconds because the time scale is 0 during a pause, and a wait in scaled time
// would never end. ShowScreen stops this routine if the screen opens again first; none of the
// three steps after the waits then happens, and the new opening takes over the lock.
engine::Routine SettingsMenu::EndPause(float wait) {
    co_await engine::wait::realSeconds(wait);
    co_await engine::wait::realSeconds(kResumeDelay);
    engine::Time::setScale(1.0f);
    ToggleGameplay(true);
    SetLocked(_lockBeforeOpen);
}

void SettingsMenu::_ButtonPressed(bool positive) { UIFeedback::SFX(positive); }

// ---- Buttons -------------------------------------------------------------------------------------------

void SettingsMenu::OnRow(Row row) {
    switch (row) {
        case Row::Audio: AudioButton(); break;
        case Row::Language: LanguageButton(); break;
        case Row::Tilt: TiltButton(); break;
        case Row::Notifications: NotificationButton(); break;
        case Row::Battery: BatterySavingButton(); break;
        case Row::Ads: AdsButton(); break;
        case Row::Ragdolls: RagdollButton(); break;
        case Row::Patience: PatienceButton(); break;
        case Row::StopCars: StopCarsButton(); break;
        case Row::Support: SupportButton(); break;
        case Row::Privacy: PrivacyPolicyButton(); break;
        case Row::UserAgreement: UserAgreementButton(); break;
        case Row::Pindle: PindleButton(); break;
        // Count is the number of rows rather than a row, so it does nothing.
        case Row::Count: break;
    }
}

void SettingsMenu::AudioButton() {
    // Steps through 0, 1, 2 and back to 0: full, half, silent, full.
    AUDIO_SETTING = AUDIO_SETTING + 1 > 2 ? 0 : AUDIO_SETTING + 1;
    // Applied before the press sound, so the multiplier already holds the new level when that
    // sound is asked for.
    ApplyAudioLevel();
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::TiltButton() {
    TILT_SETTING = !TILT_SETTING;
    // The setting alone does not switch the sensor, so the device is told here as well as in
    // LoadSettings.
    engine::Device::setGyroscopeEnabled(TILT_SETTING);
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::LanguageButton() {
    // Wraps at the end of lang_array: with three languages, index 2 goes to 0.
    LANG_SETTING = LANG_SETTING + 1 >= static_cast<int>(lang_array.size()) ? 0 : LANG_SETTING + 1;
    // The language id has to change before _SaveSettings redraws, or the rows would be filled with
    // texts of the previous language.
    LocMaster::__language_id = GetLanguageString();
    UpdateFontsForLanguage();
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::AdsButton() {
    ADS_SETTING = !ADS_SETTING;
    // The conductor reacts to the new value: happy when ads were just turned on, sad when they
    // were turned off. The press sound below is the negative one in both directions.
    if (RoundControl* round = RoundControl::Current()) round->PlayConductorMood(ADS_SETTING);
    _ButtonPressed(false);
    _SaveSettings(true);
}

void SettingsMenu::BatterySavingButton() {
    BATTERY_SAVING_SETTING = !BATTERY_SAVING_SETTING;
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::NotificationButton() {
    NOTIFICATION_SETTING = !NOTIFICATION_SETTING;
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::RagdollButton() {
    RAGDOLL_SETTING = !RAGDOLL_SETTING;
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::PrivacyPolicyButton() {
    engine::Url::open(Links().privacy);
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::UserAgreementButton() {
    if (chinaEdition()) engine::Url::open(Links().userAgreement);
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::PindleButton() {
    engine::Url::open(Links().store);
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::SupportButton() {
    // The mail carries the system and the app version in its subject, so a support request shows
    // what it was sent from.
    engine::Url::open(SupportMailUrl(Links().supportMail, engine::Device::osDescription(), engine::Device::appVersion()));
    _ButtonPressed(true);
    _SaveSettings(true);
}

void SettingsMenu::PatienceButton() {
    // Steps by the enumerators' numeric order and wraps to PS_ALL after PS_5050. A new enumerator
    // with a higher value than PS_5050 would never be reached.
    const int next = static_cast<int>(_patienceSetting) + 1;
    _patienceSetting = next > static_cast<int>(PatienceSetting::PS_5050) ? PatienceSetting::PS_ALL
                                                                          : static_cast<PatienceSetting>(next);
    _UpdateVisual();
}

void SettingsMenu::StopCarsButton() {
    _stopCarsSetting = _stopCarsSetting == StopCarsSetting::SCS_ON ? StopCarsSetting::SCS_OFF : StopCarsSetting::SCS_ON;
    // Redraws directly instead of through _SaveSettings, as this choice has no stored key.
    _UpdateVisual();
}
