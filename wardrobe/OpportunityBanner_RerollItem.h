// The prize screen's offer to swap a won item for another for a rewarded ad.
#pragma once
#include <functional>

#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_RerollItem : public OpportunityBanner {
  public:
    engine::Handle<engine::ui::UiText> _textField;
    std::function<bool()> available;
    std::function<void(std::function<void()>)> showRewardedAd;

    bool BannerCanBeEnabled() override { return available && available(); }
    void onFrame() override;
    void Interact();
    void AdCompleted();
};
