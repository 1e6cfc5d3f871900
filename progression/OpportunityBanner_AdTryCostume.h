// The try-costume ad of the menu's top row: a rewarded ad lends a costume that still has locked items
// (one above the player's level when there is one) and opens the costume screen on it.
#pragma once
#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "wardrobe/Costume.h"

class OpportunityBanner_AdTryCostume : public OpportunityBanner {
  public:
    engine::Handle<engine::ui::UiImage> _previewImage;
    engine::Handle<engine::ui::UiText> _textField;
    CostumeFlag displayedCostume = CostumeFlag::NONE;
    const Costume* costumeInfo = nullptr;

    // Also picks the costume it will offer.
    bool BannerCanBeEnabled() override;
    void TransitionIn() override;
    void onFrame() override;
    void Interact();
    void AdCompleted();

  private:
    bool _FindCostume();
    bool UpdateDisplayedCostume(CostumeFlag flag);
};
