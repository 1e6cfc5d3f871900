// The costume screen's label for the next costumes' arrival.
#pragma once
#include "core/OpportunityBanner.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_CostumeTimer : public OpportunityBanner {
  public:
    static constexpr const char* kTimerText = "New <sprite=13> in <sprite=14> 6d 23h";

    engine::Handle<engine::ui::UiText> _label;

    void SetTimerLabel();
};
