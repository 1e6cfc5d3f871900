// Fits an interface element to the screen's safe area and keeps a top margin for a notch: the notch's own
// unsafe band when it is at least 40 pixels tall, else 40 pixels.
#pragma once
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

class NotchOffsetY : public engine::Component {
  public:
    static constexpr int kMinTopMargin = 40;

    engine::Handle<engine::ui::UiRect> rect;
    engine::PixelRect _prevSafeArea{0, 0, 0, 0};
    // Keeps the element down to the screen's bottom edge, whatever the safe area says there.
    bool onlyIncludeTopNotchBoundary = true;

    void onCreated() override;
    void onFrame() override;

  private:
    void refitWhenChanged();
    void fit(const engine::PixelRect& safe);
};
