#include "wardrobe/CustomizationButton.h"

#include "core/UIFeedback.h"
#include "engine/scene/SceneObject.h"
#include "wardrobe/CustomizationPanel.h"

// The panel's object also carries the wallet and the prize flow, so it stays active: switching it off
// and on again would stop the prize flow's running sequences.
void CustomizationButton::ToggleVisibility() {
    _showingSubPanel = false;
    _showing = !_showing;
}

void CustomizationButton::ActivatePanel() {
    if (!_showing) ToggleVisibility();
    if (engine::SceneObject* p = customizationPanel.get()) p->setActive(true);
    _showingSubPanel = true;
    _showingCustomization = true;
}

void CustomizationButton::ShowCustomizationPanelForced() { ActivatePanel(); }

void CustomizationButton::ShowCustomizationPanel() {
    ActivatePanel();
    UIFeedback::SFX(true, false);
    engine::SceneObject* p = customizationPanel.get();
    CustomizationPanel* panel = p ? p->get<CustomizationPanel>() : CustomizationPanel::_Instance();
    if (panel) panel->TryShowPrizeScreen();
    if (hideMenuBanners) hideMenuBanners();
}
