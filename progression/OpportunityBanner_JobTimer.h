// The middle row once every one of today's jobs is paid: the time to the next jobs.
#pragma once
#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_JobTimer : public OpportunityBanner {
  public:
    engine::Handle<engine::ui::UiText> textElement;

    // Also writes the time left.
    bool BannerCanBeEnabled() override;
};
