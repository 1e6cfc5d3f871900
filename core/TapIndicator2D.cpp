/*
 * Shows and hides the hint by switching its whole object, starting from the unpressed sprite each
 * time.
 */
#include "core/TapIndicator2D.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void TapIndicator2D::Show() {
    // An object that has waited inactive may not have run onCreated, so the image is looked up
    // here too.
    findImage();
    showUnpressed();
    object().setActive(true);
    engine::Log::info("ShowTapUI");
}

void TapIndicator2D::Hide() {
    object().setActive(false);
    engine::Log::info("HiddenTapUI");
}

void TapIndicator2D::Reset() {
    showUnpressed();
}
