/*
 * Carries out one requested screen opening, a step per frame. onFrame applies the language, waits
 * out the delay and opens the screen as soon as the objects it needs exist; until then it returns
 * and tries again on the next frame. _done marks the opening as made, after which the two costume
 * requests go on with their presses in StepCostumes and PressCamera. The jobs screen at a round's
 * end goes through JobsOverTheCard instead, which does not wait for the delay and can end by
 * saving a picture and quitting.
 */
#include "progression/DevScreenScript.h"

#include "core/LocMaster.h"
#include "engine/app/App.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "core/debug/DebugButtons.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "progression/AdRewarded.h"
#include "engine/platform/Ads.h"
#include "progression/BannerServices.h"
#include "progression/Job_UI.h"
#include "progression/MenuBanners.h"
#include "progression/RoundControl.h"
#include "progression/RoundDisplay.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/PrizeVendor_UI.h"

std::optional<DevScreenScript::Screen> DevScreenScript::Parse(std::string_view text) {
    if (text == "settings") return Screen::Settings;
    if (text == "pause") return Screen::Pause;
    if (text == "jobs") return Screen::Jobs;
    if (text == "ad") return Screen::Ad;
    if (text == "timeout") return Screen::TimeOut;
    // Asks whether CostumeSteps gave an answer, not whether it is above zero, so "costume=0" is
    // accepted while "costume=" and "costume=51" fall through to nullopt.
    if (text == "costume" || (text.starts_with("costume=") && CostumeSteps(text))) return Screen::Costume;
    if (text == "photo") return Screen::CostumePhoto;
    if (text == "banners") return Screen::Banners;
    if (text == "vendor") return Screen::PrizeVendor;
    if (text == "share") return Screen::Share;
    if (text == "debug") return Screen::Debug;
    return std::nullopt;
}

std::optional<int> DevScreenScript::CostumeSteps(std::string_view text) {
    if (!text.starts_with("costume=")) return 0;
    const std::string_view n = text.substr(8);
    // Two characters at most keep v below 100, so it cannot overflow before the range check: "12"
    // gives 1, then 1 * 10 + 2 = 12. A leading zero passes ("05" is 5); a sign or a space does
    // not.
    if (n.empty() || n.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : n) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > 50) return std::nullopt;
    return v;
}

void DevScreenScript::StepCostumes() {
    if (_stepsTaken >= costumeSteps) return;
    _sinceStep += engine::Time::unscaledDelta();
    if (_sinceStep < 0.6f) return;
    // Reset even when the screen is not showing yet, so the next try comes 0.6 s later. A step
    // counts only once the button was really pressed.
    _sinceStep = 0.0f;
    if (CostumeScreen* s = CostumeScreen::Instance(); s && s->Showing()) {
        s->CostumeButton(1);
        ++_stepsTaken;
    }
}

void DevScreenScript::PressCamera() {
    if (_photoPressed) return;
    _sinceStep += engine::Time::unscaledDelta();
    // The timer is not reset here, so once the wait is over each frame tries again until the
    // screen shows.
    if (_sinceStep < kPhotoWait) return;
    if (CostumeScreen* s = CostumeScreen::Instance(); s && s->Showing()) {
        _photoPressed = true;
        s->ShowPhoto();
    }
}

std::optional<int> DevScreenScript::LanguageIndex(std::string_view id) {
    for (size_t i = 0; i < SettingsMenu::lang_array.size(); ++i)
        if (id == SettingsMenu::lang_array[i]) return static_cast<int>(i);
    return std::nullopt;
}

engine::Routine DevScreenScript::SaveShotAndQuit() {
    // The capture waits for the end of the frame, so it holds what this frame drew.
    co_await engine::wait::endOfFrame();
    const engine::Image shot = engine::Screen::capture();
    if (!shot.empty() && shot.save(shotPath)) {
        engine::Log::info("[DevScreen] Screenshot saved to " + shotPath + ".");
        engine::App::quit();
    } else {
        engine::Log::error("[DevScreen] Screenshot could not be saved to " + shotPath + ".");
        engine::App::quit(1);
    }
}

// A small state machine, called each frame until _done. It opens the jobs screen, counts its open
// time, closes it, and with a shotPath also waits for the card before taking the picture. The
// stages are tested latest first, because _jobsOpened stays true after the closing.
void DevScreenScript::JobsOverTheCard() {
    Job_UI* jobs = Job_UI::Instance();
    if (!jobs) return;
    if (_jobsClosed) {
        // The card back, and the menu with it come to rest.
        const UI* shell = UI::Instance();
        const RoundDisplay* shown = shell ? shell->inGameUI.get() : nullptr;
        // A non-null shown means shell is non-null too, so the last test may use it.
        if (!shown || !shown->GameOverShown() || !shell->PlayButtonPoint()) return;
        _done = true;
        startRoutine(SaveShotAndQuit());
        return;
    }
    if (_jobsOpened) {
        _jobsOpenFor += engine::Time::unscaledDelta();
        if (_jobsOpenFor < kJobsOpenSeconds) return;
        // With a shotPath the machine stays alive for the picture stage; without one, closing the
        // screen is the last step and _done ends it here.
        _jobsClosed = !shotPath.empty();
        _done = !_jobsClosed;
        engine::Log::info("[DevScreen] Closing the jobs screen over the round's end at frame " +
                          std::to_string(engine::App::framesRun()) + ".");
        jobs->HideUI();
        return;
    }
    // From the menu at a round's end, once the autoplay has tapped the card away (before it can press Play).
    const UI* ui = UI::Instance();
    const RoundDisplay* display = ui ? ui->inGameUI.get() : nullptr;
    const RoundControl* round = RoundControl::Current();
    if (!display || !round || round->GetGameState() != BriskoTools::GameState::GS_ENDING || display->GameOverShown() ||
        !ui->MenuItemsShown())
        return;
    _jobsOpened = true;
    engine::Log::info("[DevScreen] Opening the jobs screen from the menu at the round's end at frame " +
                      std::to_string(engine::App::framesRun()) + ".");
    jobs->ShowJobUI();
}

void DevScreenScript::onFrame() {
    if (!_languageSet && !language.empty() && SettingsMenu::Instance()) {
        // Set before the lookup, so an unknown language id is tried once and then leaves the
        // game's language alone.
        _languageSet = true;
        if (auto index = LanguageIndex(language)) {
            SettingsMenu::LANG_SETTING = *index;
            LocMaster::__language_id = language;
            SettingsMenu::UpdateFontsForLanguage();
            if (SettingsMenu* s = SettingsMenu::Instance()) s->_UpdateVisual();
        }
    }
    // The follow-up presses need _done, so they must stand before the return below, which ends the
    // frame once _done is set.
    if (_done && screen == Screen::Costume) StepCostumes();
    if (_done && screen == Screen::CostumePhoto) PressCamera();
    if (_done || screen == Screen::None || screen == Screen::TimeOut || screen == Screen::Share) return;
    if (screen == Screen::Jobs && atRoundEnd) {
        JobsOverTheCard();
        return;
    }
    // Counted from the first frame that gets this far. With the default delay of 3 s nothing below
    // runs earlier.
    _elapsed += engine::Time::unscaledDelta();
    if (_elapsed < delay) return;
    if (screen == Screen::Settings) {
        _done = true;
        SettingsMenu::ShowFromJobScreen();
        return;
    }
    if (screen == Screen::Costume || screen == Screen::CostumePhoto) {
        // Opened from a menu at rest, as the wardrobe button would.
        const UI* ui = UI::Instance();
        // _done stays false on this return, so the request waits for the menu however long that
        // takes.
        if (!ui || !ui->PlayButtonPoint()) return;
        if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
            _done = true;
            panel->TryShowPrizeScreen();
        }
        return;
    }
    if (screen == Screen::Ad) {
        // Half a second after the service is up, so the placement has loaded.
        AdRewarded* ad = AdRewarded::Instance();
        if (ad && engine::Ads::service().isInitialised()) _readyFor += engine::Time::unscaledDelta();
        if (ad && _readyFor >= kAdLoadWait) {
            _done = true;
            ad->callback = [] { engine::Log::info("[DevScreen] The rewarded ad paid its reward."); };
            ad->ShowAd();
        }
        return;
    }
    if (screen == Screen::Debug) {
        // Set whether or not a menu is found, so the warning is logged once and not on every
        // frame.
        _done = true;
        if (Brisko_DebugMenu* menu = engine::Scene::findFirst<Brisko_DebugMenu>())
            menu->OnClick();
        else
            engine::Log::warning("[DevScreen] This build has no debug menu (configure with -DZORVIK_DEBUG_MENU=ON).");
        return;
    }
    if (screen == Screen::PrizeVendor) {
        if (PrizeVendor_UI* vendor = PrizeVendor_UI::Instance()) {
            _done = true;
            vendor->ShowFromButton();
        }
        return;
    }
    if (screen == Screen::Banners) {
        if (!engine::Ads::service().isInitialised()) {
            // The service may need several frames to come up. _adsAsked keeps the request to a
            // single one while these frames return early.
            if (!_adsAsked) engine::Ads::initialiseFromConfig({});
            _adsAsked = true;
            return;
        }
        MenuBanners* banners = MenuBanners::Instance();
        if (!banners) return;
        _done = true;
        if (!BannerServices::CurrentRival()) {
            BannerRival standIn;
            standIn.hasRival = true;
            standIn.hasBeatRival = true;
            standIn.userName = "Mo";
            standIn.score = 120;
            BannerServices::currentRival = [standIn] { return std::optional<BannerRival>(standIn); };
        }
        banners->ShowRows({BannerKind::Ad, BannerKind::Rival, BannerKind::Prize});
        return;
    }
    if (screen == Screen::Jobs) {
        if (Job_UI* jobs = Job_UI::Instance()) {
            _done = true;
            jobs->ShowJobUI();
        }
        return;
    }
    // Pause is the one screen left at this point; the others have returned above. It waits for a
    // round in play, so it may open long after the delay.
    const RoundControl* round = RoundControl::Current();
    if (round && round->GetGameState() == BriskoTools::GameState::GS_PLAYING) {
        if (Job_UI* panel = Job_UI::Instance()) {
            _done = true;
            panel->ShowPauseUI();
        }
    }
}
