/*
 * Shows the level and the new-jobs alert on the menu button and opens the job screen when pressed;
 * each scene handle is tested first, so an unset one is skipped.
 */
#include "progression/JobMenuButton.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "progression/Job_UI.h"

void JobMenuButton::UpdateLevel(int level) {
    if (engine::ui::UiText* t = levelText.get()) t->setText(std::to_string(level));
}

void JobMenuButton::SetAlertVisible(bool on) {
    if (engine::SceneObject* a = alertNotification.get()) a->setActive(on);
}

bool JobMenuButton::AlertVisible() const {
    const engine::SceneObject* a = alertNotification.get();
    return a && a->activeOwn();
}

// The alert goes out on the press itself, even if no job screen exists to open.
void JobMenuButton::OnButtonPress() {
    SetAlertVisible(false);
    if (Job_UI* jobs = Job_UI::Instance()) jobs->ShowJobUI();
}
