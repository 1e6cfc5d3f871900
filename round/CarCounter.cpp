/*
 * Shows progress toward the next gift as a number and a ring, in test builds alone. The component
 * listens for game state changes from a holder that stays active, and switches the child object
 * with the ring and text on or off. Entering GS_START refreshes the values from TaskManager; any
 * other state hides the counter.
 */
#include "round/CarCounter.h"

#include <algorithm>
#include <string>

#include "core/BuildOptions.h"
#include "core/GameMode_Base.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "progression/TaskManager.h"
#include "wardrobe/ItemManagement.h"

using engine::Vec2;

CarCounter& CarCounter::Build(engine::World& world, engine::SceneObject& canvasRoot) {
    engine::SceneObject& holder = world.create("CarCounter", &canvasRoot);
    holder.add<engine::ui::UiRect>().fillParent();
    auto& c = holder.add<CarCounter>();
    engine::SceneObject& shown = world.create("Counter", &holder);
    shown.add<engine::ui::UiRect>().place(Vec2(0.0f, 1.0f), Vec2(110.0f, -260.0f), Vec2(130.0f, 130.0f));
    auto& ring = shown.add<engine::ui::UiImage>();
    ring.setSprite("Ring");
    ring.setKind(engine::ui::UiImageKind::Filled);
    ring.setFillMethod(engine::ui::UiFillMethod::Radial360);
    ring.setCatchesTaps(false);
    c.filledImage = ring;
    engine::SceneObject& label = world.create("Text", &shown);
    label.add<engine::ui::UiRect>().fillParent();
    auto& t = label.add<engine::ui::UiText>();
    t.setSize(34);
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    t.setCatchesTaps(false);
    c.text = t;
    // Just the child is switched off. Turning off the holder would disable the component too, and
    // it would no longer hear the state change that shows it.
    shown.setActive(false);
    c._shown = shown;
    return c;
}

// A target of zero or less reads as full, which also avoids dividing by zero. Otherwise 15 of 30
// gives 0.5, where whole-number division would give 0, and 45 of 30 is held at 1.
float CarCounter::Fill(int current, int target) {
    if (target <= 0) return 1.0f;
    return std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f);
}

void CarCounter::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &CarCounter::OnGameStateChange);
}

void CarCounter::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &CarCounter::OnGameStateChange);
}

void CarCounter::UpdateValues() {
    const TaskProgress p = TaskManager::GetProgress();
    // Progress past the target is capped, so 34 of 30 is shown as "30/30".
    currentValue = std::min(p.currentProgress, p.targetProgress);
    targetValue = p.targetProgress;
    if (engine::ui::UiText* t = text.get()) t->setText(std::to_string(currentValue) + "/" + std::to_string(targetValue));
    if (engine::ui::UiImage* f = filledImage.get()) f->setFillAmount(Fill(currentValue, targetValue));
}

void CarCounter::OnGameStateChange(BriskoTools::GameState, BriskoTools::GameState newState) {
    if (!BuildOptions::ActiveIsTestMode()) return;
    engine::SceneObject* shown = _shown.get();
    if (!shown) return;
    if (newState == BriskoTools::GameState::GS_START) {
        UpdateValues();
        // With no unlock missing from the current tier the counter stays hidden, though its values
        // were refreshed.
        shown->setActive(ItemManagement::HasMissingUnlocksFromCurrentTier());
    } else {
        shown->setActive(false);
    }
}
