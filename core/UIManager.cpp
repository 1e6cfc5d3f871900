/*
 * Turns a canvas type into a pointer to one of the manager's handles, then reads that handle from
 * the manager that onCreated claimed.
 */
#include "core/UIManager.h"

#include <stdexcept>

#include "engine/scene/Singleton.h"

namespace Managers {

engine::ui::UiRect* UIManager::GetCanvasRect(CanvasType type) {
    UIManager* manager = engine::Singleton<UIManager>::cached();
    // The member is picked before the manager is tested, so a bad type throws even when no manager
    // exists.
    const engine::Handle<engine::ui::UiRect> UIManager::*root = nullptr;
    switch (type) {
        case CanvasType::CT_DEBUG:
            root = &UIManager::Canvas_DebugUI;
            break;
        case CanvasType::CT_GAMEPLAY:
            root = &UIManager::Canvas_GameplayUI;
            break;
        case CanvasType::CT_INTERACTABLE:
            root = &UIManager::Canvas_InteractableUI;
            break;
        case CanvasType::CT_SPLASH:
            root = &UIManager::Canvas_SplashUI;
            break;
        default:
            throw std::out_of_range("Argument out of range. Parameter name: type");
    }
    return manager ? (manager->*root).get() : nullptr;
}

void UIManager::onCreated() {
    engine::Singleton<UIManager>::claim(*this);
}

}  // namespace Managers
