// The main menu's two rows: the player's card on top (under the title); Play between the jobs and
// settings buttons below, with the player's level on the job button, and the wardrobe button over the
// jobs button. Both rows slide in and out together.
#pragma once
#include "core/Transitionable2DUI.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "progression/JobMenuButton.h"

class CustomizationButton;

class MenuButtons : public engine::Component {
  public:
    engine::Handle<JobMenuButton> jobMenuButton;
    engine::Handle<engine::ui::UiButton> playButton, settingsButton, wardrobeButton;
    engine::Handle<CustomizationButton> customizationButton;
    engine::Handle<Transitionable2DUI> transition, transitionTop;

    // Both rows under the given (safe-area) parent, out of sight.
    static MenuButtons& Build(engine::World& world, engine::SceneObject& parent);

    void TransitionIn();
    void TransitionOut();
    bool Shown() const;
    void OnPlayPressed();
    void OnSettingsPressed();
    void OnWardrobePressed();
    void SetJobAlertVisible(bool on);

  private:
    void SetInteractable(bool on);
};
