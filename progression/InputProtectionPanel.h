// Blocks every tap while a rewarded advert is on screen: a clear full-screen layer over the menus and
// the road, with a turning spinner when asked. The round's taps ask IsEnabled too, as they never go
// through the interface.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine::ui {
class UiImage;
class UiRect;
}  // namespace engine::ui

class InputProtectionPanel : public engine::Component {
  public:
    static constexpr int kSortOrder = 80;
    // Degrees per unscaled second.
    static constexpr float kSpinSpeed = -270.0f;

    static InputProtectionPanel& Build(engine::World& world);
    static InputProtectionPanel* Instance();

    static void SetEnabled(bool enabled, bool showVisual);
    static bool IsEnabled();
    static bool ShowsVisual();

    engine::Handle<engine::ui::UiImage> _backgroundImage;
    engine::Handle<engine::ui::UiRect> _loadingImage;

    void onCreated() override;
    void onFrame() override;

  private:
    void _Refresh();
    float _angle = 0.0f;
};
