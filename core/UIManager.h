// Hands out the root elements of the four interface canvases. The first copy in a scene wins.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace Managers {

enum class CanvasType { CT_DEBUG = 0, CT_GAMEPLAY = 1, CT_INTERACTABLE = 2, CT_SPLASH = 3 };

class UIManager : public engine::Component {
  public:
    // Before the screens, whose set-up asks for canvases.
    static constexpr int order = -50;

    engine::Handle<engine::ui::UiRect> Canvas_DebugUI;
    engine::Handle<engine::ui::UiRect> Canvas_GameplayUI;
    engine::Handle<engine::ui::UiRect> Canvas_InteractableUI;
    engine::Handle<engine::ui::UiRect> Canvas_SplashUI;

    // nullptr when there is no manager or the root is not set; a value that is not a canvas type is a
    // programming error (std::out_of_range naming the parameter "type").
    static engine::ui::UiRect* GetCanvasRect(CanvasType type);

    void onCreated() override;
};

}  // namespace Managers
