/*
 * Counts the wallet up to a coin target and then swaps to the face for opening a prize. Reset
 * picks the face; while the progress face shows, onFrame recomputes the missing coins and catches
 * the moment they reach zero. The banner then slides out, and a delayed call to ReturnUnlocked
 * brings it back on the unlock face. _showProgress says which face is up, and prevCoins lets
 * onFrame tell an arrival at zero from staying there.
 */
#include "progression/OpportunityBanner_Prize.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsReporter.h"
#include "core/LocMaster.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "progression/BannerServices.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PrizeVendor_UI.h"

// Makes the method reachable by name: callLater below passes it as a string, so a rename has to
// change both.
ENGINE_CALLABLE(OpportunityBanner_Prize, ReturnUnlocked);

namespace {

void SetActive(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.get()) o->setActive(on);
}

std::string Replace(std::string text, const std::string& value) {
    for (std::size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

bool OpportunityBanner_Prize::PlayerCanUnlockPrize() {
    // The 100 is a literal of its own, separate from targetCoins, so a change of price touches
    // both.
    return ItemManagement::GetRemainingLockedItems() > 0 && CustomizationPanel::localPlayerData() >= 100 &&
           ItemManagement::HasMissingUnlocksFromCurrentTier();
}

bool OpportunityBanner_Prize::BannerCanBeEnabled() {
    return ItemManagement::HasMissingUnlocksFromCurrentTier();
}

void OpportunityBanner_Prize::ShowUnlock() {
    _showProgress = false;
    SetActive(progressUI, false);
    SetActive(unlockUI, true);
}

void OpportunityBanner_Prize::ShowProgress() {
    _showProgress = true;
    SetActive(unlockUI, false);
    SetActive(progressUI, true);
}

void OpportunityBanner_Prize::Reset() {
    OpportunityBanner::Reset();
    // Starts as if every coin were missing, so reaching the target afterwards counts as a fresh
    // arrival.
    prevCoins = targetCoins;
    if (PlayerCanUnlockPrize()) {
        ShowUnlock();
    } else {
        ShowProgress();
    }
}

void OpportunityBanner_Prize::TransitionIn() {
    engine::Log::info("This Is Triggered. " + object().name());
    OpportunityBanner::TransitionIn();
    // The hint needs exactly the unlock stage, so it is off again in the next one even when a
    // prize can be opened.
    SetActive(tapIndicator, OnboardingManager::CurrentState() == OnboardingState::OS_1_UnlockItems &&
                                PlayerCanUnlockPrize());
}

void OpportunityBanner_Prize::TransitionOut() {
    engine::Log::info("This Is Triggered Off. " + object().name());
    SetActive(tapIndicator, false);
    OpportunityBanner::TransitionOut();
}

void OpportunityBanner_Prize::onFrame() {
    OpportunityBanner::onFrame();
    if (engine::ui::UiText* t = _unlockedField.get()) t->setText(LocMaster::GetText("BANNER_WIN_A_PRIZE"));
    if (!_showProgress) return;
    // With a target of 100, a wallet of 37 leaves 63 missing and the text shows 37; a wallet of
    // 130 gives -30, which is clamped to 0, and the text stops at 100.
    const int remaining = std::clamp(targetCoins - CustomizationPanel::localPlayerData(), 0, targetCoins);
    if (engine::ui::UiText* t = _textField.get())
        t->setText(Replace(LocMaster::GetText("BANNER_PROGRESS"), std::to_string(targetCoins - remaining)));
    if (remaining == 0 && prevCoins != 0) {
        SetActive(progressUI, false);
        // From the next frame on, onFrame returns before the coin check, so the return is
        // scheduled once.
        _showProgress = false;
        TransitionOutOpposite();
        MenuBanners::HideBanners(true, false, true);
        // Three transition times leave room for the slide out before the face is swapped.
        callLater("ReturnUnlocked", 3.0f * transitionTargetTime);
    }
    prevCoins = remaining;
}

void OpportunityBanner_Prize::ReturnUnlocked() {
    // Back in its row, so the rows' slide out takes it along when a round starts.
    if (!MenuBanners::ReturnToRow(BannerKind::Prize)) return;
    ShowUnlock();
    TransitionIn();
}

void OpportunityBanner_Prize::Interact() {
    if (!BannerCanBeEnabled()) return;
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_Prize);
    if (BannerServices::openPrizeVendor) {
        BannerServices::openPrizeVendor();
    } else if (PrizeVendor_UI* vendor = PrizeVendor_UI::Instance()) {
        vendor->ShowFromButton();
    }
}

void OpportunityBanner_Prize::LockedInteract() {
    UIFeedback::SFX(false, true);
}
