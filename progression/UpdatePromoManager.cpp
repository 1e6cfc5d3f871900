/*
 * Decides whether the what's-new panel appears, fades and slides it in and out, and hands over to
 * the game's start-up step. TryShowPromo leads either to ShowPromo, which then waits for
 * OnPromoPress, or straight to ExitPromo, so both paths end in the same routine. _isShowing tells
 * that routine whether there is a panel to slide away, and _exiting keeps these callers from
 * starting a second one meanwhile.
 */
#include "progression/UpdatePromoManager.h"

#include "core/BuildOptions.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "core/UIFeedback.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Singleton.h"

using QvLib::QvTween;

UpdatePromoManager* UpdatePromoManager::Instance() { return engine::Singleton<UpdatePromoManager>::get(); }

void UpdatePromoManager::TryShowPromo() {
    UpdatePromoManager* m = Instance();
    if (!m) return;
    if (m->CanShowPromo())
        m->ShowPromo();
    else if (!m->_exiting) {
        m->_exiting = true;
        m->startRoutine(m->ExitPromo());
    }
}

// The backdrop's colour is saved before ShowPromo or ExitPromo can change its alpha, since the
// fade-in ends on this saved value.
void UpdatePromoManager::onFirstFrame() {
    if (engine::ui::UiImage* bg = promoBG.get()) dimmedBGColour = bg->color();
    UpdateVisual();
    if (engine::SceneObject* r = root.get()) r->setActive(false);
    _isShowing = false;
}

bool UpdatePromoManager::CanShowPromo() { return RecordBuildDescriptor(); }

// Asking has a side effect: the first call for a new build stores its descriptor, so asking again
// returns false. A save without a descriptor reads as "none", which counts as a new build unless
// the descriptor is that same word.
bool UpdatePromoManager::RecordBuildDescriptor() {
    const BuildOptions* options = BuildOptions::Active();
    const std::string build = options ? options->latestBuildDescriptor : BuildOptions().latestBuildDescriptor;
    if (SaveManager::GetString(kDescriptorKey, kNoDescriptor) == build) return false;
    SaveManager::SetString(kDescriptorKey, build);
    return true;
}

void UpdatePromoManager::UpdateVisual() {
    if (engine::ui::UiText* title = promoTitle.get(); title && !currentUpdateLOC.empty())
        title->setText(LocMaster::GetText(currentUpdateLOC));
    if (engine::ui::UiImage* image = promoImage.get()) image->setSprite(currentUpdateImage);
}

void UpdatePromoManager::ShowPromo() {
    if (engine::ui::UiImage* bg = promoBG.get()) {
        QvTween::DestroyTweens(*bg);
        engine::Color clear = dimmedBGColour;
        clear.a = 0.0f;
        bg->setColor(clear);
        QvTween::TweenColor(*bg, QvTween::EaseType::Linear, kFadeTime, dimmedBGColour);
    }
    if (Transitionable2DUI* t = transition.get()) t->TransitionIn(0.0f, false);
    if (engine::SceneObject* r = root.get()) r->setActive(true);
    if (updateTriggerSFX) updateTriggerSFX->Play();
    _isShowing = true;
}

void UpdatePromoManager::OnPromoPress() {
    // Once the panel is on its way out, a second press must not start the exit again.
    if (!_isShowing || _exiting) return;
    _exiting = true;
    startRoutine(ExitPromo());
}

void UpdatePromoManager::RunStartUp() {
    if (_startUpRan) return;
    // Set before the call, so a start-up step that leads back here cannot run itself again.
    _startUpRan = true;
    if (startUp) startUp();
}

engine::Routine UpdatePromoManager::ExitPromo() {
    RunStartUp();
    co_await engine::wait::nextFrame{};
    if (_isShowing) {
        UIFeedback::SFX(true, false);
        if (Transitionable2DUI* t = transition.get()) t->TransitionOut(0.0f, false);
        if (engine::ui::UiImage* bg = promoBG.get()) {
            QvTween::DestroyTweens(*bg);
            engine::Color clear = bg->color();
            clear.a = 0.0f;
            QvTween::TweenColor(*bg, QvTween::EaseType::Linear, kFadeTime, clear);
        }
        // The one-second wait outlasts the half-second fade; switching the root off sooner would
        // cut the fade short.
        co_await engine::wait::seconds(kExitWait);
    }
    if (engine::SceneObject* r = root.get()) r->setActive(false);
    _isShowing = false;
    _exiting = false;
    engine::Log::info("Finished Showing Promo.");
}
