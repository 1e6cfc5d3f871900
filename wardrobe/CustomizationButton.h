// The menu's wardrobe button: opens the costume screen on the worn items through the customisation
// panel; the prize flow uses the forced variant to show the panel without the menu's side effects.
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}
class NewAlert;

class CustomizationButton : public engine::Component {
  public:
    // The object that carries the CustomizationPanel.
    engine::Handle<engine::SceneObject> customizationPanel;
    bool _showing = false;
    bool _showingSubPanel = false;
    bool _showingRules = false;
    bool _showingCustomization = false;
    engine::Handle<NewAlert> alert;
    // The menu's banners and their costume alerts away (filled in by the menu).
    std::function<void()> hideMenuBanners;

    void ShowCustomizationPanel();
    void ShowCustomizationPanelForced();
    void ToggleVisibility();
    void UpdateNotifications() {}

  private:
    void ActivatePanel();
};
