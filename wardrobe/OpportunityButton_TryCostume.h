// The costume screen's try button: while it shows, its background swings between the button colour and
// the ad colour, so it reads as an ad offer.
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class OpportunityButton_TryCostume : public engine::Component {
  public:
    static constexpr float kSwingSeconds = 0.75f;

    engine::Handle<engine::ui::UiImage> background;
    std::function<bool()> available;

    bool ButtonCanBeEnabled() const { return available && available(); }
    void onEnabled() override;
};
