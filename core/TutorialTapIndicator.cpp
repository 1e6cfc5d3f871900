#include "core/TutorialTapIndicator.h"

#include "engine/core/Log.h"

void TutorialTapIndicator::Show() {
    engine::Log::info("Show Indicator");
    if (!tapIndicator) return;
    tapIndicator->Reset();
    tapIndicator->SetEnabled(true);
}

void TutorialTapIndicator::Hide() {
    engine::Log::info("Hide Indicator");
    if (tapIndicator) tapIndicator->SetEnabled(false);
}

bool TutorialTapIndicator::IsEnabled() const {
    return tapIndicator && tapIndicator->IsEnabled();
}
