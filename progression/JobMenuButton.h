// The main menu's job button: the player's level on a badge and the alert for new jobs.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class JobMenuButton : public engine::Component {
  public:
    engine::Handle<engine::ui::UiText> levelText;
    engine::Handle<engine::SceneObject> alertNotification;

    void UpdateLevel(int level);
    void SetAlertVisible(bool on);
    bool AlertVisible() const;
    void OnButtonPress();
};
