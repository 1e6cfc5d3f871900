// The prize banner of the menu's bottom row: the wallet counting up to a prize box, then the box to
// open at the prize vendor.
#pragma once
#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_Prize : public OpportunityBanner {
  public:
    engine::Handle<engine::SceneObject> progressUI, unlockUI, tapIndicator;
    engine::Handle<engine::ui::UiText> _textField, _unlockedField;
    engine::Handle<engine::ui::UiImage> availableBoxImage, unavailableBoxImage;
    int targetCoins = 100;
    // The coins still missing at the last frame.
    int prevCoins = 100;
    bool _showProgress = true;

    static bool PlayerCanUnlockPrize();

    bool BannerCanBeEnabled() override;
    bool CanPlayTransitionInSFX() override { return PlayerCanUnlockPrize(); }
    void Reset() override;
    void TransitionIn() override;
    void TransitionOut() override;
    void onFrame() override;

    void ShowUnlock();
    void ShowProgress();
    // Run by name once the progress face has left: back on the unlock face.
    void ReturnUnlocked();
    bool ShowsUnlock() const { return !_showProgress; }
    void Interact();
    void LockedInteract();
};
