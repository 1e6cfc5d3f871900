/*
 * Runs the debug menu's state. A menu click toggles the pause and opens or closes the menu to
 * match. Buttons come from the editor's options on the first frame and from tweakables as they
 * register through SyncToList, the manager and the button control. The frame-rate display
 * registers its own tweakable this way and reads it back to decide whether to show.
 */
#include "core/debug/DebugButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

void Brisko_CrudePause::Toggle() {
    const bool wasPlaying = playing;
    playing = !playing;
    engine::Time::setScale(wasPlaying ? 0.0f : 1.0f);
}

void Brisko_DebugMenu::OnClick() {
    if (Brisko_CrudePause* pause = pauseButton.get()) pause->Toggle();
    // Read after Toggle, so it holds the new state; with no pause button the menu stays closed.
    isPaused = pauseButton ? !pauseButton->IsPlaying() : false;
    menuShown = isPaused;
}

void Brisko_DebugButton::OnClick() {
    // The event runs before the flip, so a handler sees the old toggled state.
    if (myClickEvent) myClickEvent();
    SetToggled(!toggled);
}

void Brisko_DebugButtonControl::onFirstFrame() {
    for (const DebugOption& option : debugList) {
        Brisko_DebugButton b;
        b.SetText(option.Name);
        b.SetEvent(option.OnClickFunction);
        b.SetToggle(option.IsToggleable);
        b.SetToggled(option.DefaultToggleState);
        buttons.push_back(std::move(b));
    }
}

void Brisko_DebugButtonControl::InstantiateTweakableBool(const std::shared_ptr<TweakableBool>& tweakable) {
    // Visibility is tested only now; hiding the tweakable later does not remove its button.
    if (!tweakable || !tweakable->GetVisible()) return;
    Brisko_DebugButton b;
    b.SetText(tweakable->GetName());
    // The button's own toggle flips after the click; the tweakable is the truth, so the click writes
    // the state the button is about to show.
    std::weak_ptr<TweakableBool> weak = tweakable;
    // The weak pointer keeps the button from owning the tweakable; once that is gone, a click
    // changes only the button.
    b.SetEvent([weak] {
        if (auto t = weak.lock()) t->SetValue(!t->GetValue());
    });
    b.SetToggle(true);
    b.SetToggled(tweakable->GetValue());
    buttons.push_back(std::move(b));
}

TweakableManager* TweakableManager::Instance() { return engine::Singleton<TweakableManager>::get(); }

void TweakableManager::onCreated() {
    if (engine::Singleton<TweakableManager>::claim(*this, engine::SingletonPolicy::DestroyComponent))
        _tweakableBoolList.clear();
}

void TweakableManager::AddToBoolList(const std::shared_ptr<TweakableBool>& item) {
    if (!item) return;
    _tweakableBoolList.push_back(item);
    if (Brisko_DebugButtonControl* control = debugController.get()) control->InstantiateTweakableBool(item);
}

void TweakableBool::SyncToList() {
    if (GetInitialized()) return;
    TweakableManager* manager = TweakableManager::Instance();
    if (!manager) return;
    // Marked only once a manager is found, so an early call can be repeated without registering
    // twice.
    SetInitialized(true);
    // The tweakable must already be owned by a shared_ptr, or shared_from_this throws.
    manager->AddToBoolList(shared_from_this());
}

void FPSDisplay::onFirstFrame() {
    if (showFPS) showFPS->SyncToList();
}

// Moves a tenth of the way to the newest frame time: from 0, frames of 0.02 give 0.002, then
// 0.0038. Unscaled time keeps it measuring during a pause.
void FPSDisplay::onFrame() { deltaTime += (engine::Time::unscaledDelta() - deltaTime) * 0.1f; }

FPSDisplay::Readout FPSDisplay::Read(int screenWidth, int screenHeight) const {
    Readout r;
    if (!showFPS || !showFPS->GetValue()) return r;
    // Before the first frame is measured there is no rate to show.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    // Half the target rate, 30 of 60, gives 0.5, an even mix of red and green.
    const float ratio = targetFPS > 0.0f ? std::clamp(fps / targetFPS, 0.0f, 1.0f) : 0.0f;
    r.shown = true;
    r.width = screenWidth;
    // Multiplying before dividing keeps the integer result from being zero: height 1080 gives 21.
    r.height = screenHeight * 2 / 100;
    r.fontSize = screenHeight * 4 / 100;
    r.colour = engine::Color{1.0f - ratio, ratio, 0.0f, 1.0f};
    r.text = "FPS - " + std::to_string(static_cast<long long>(std::lround(std::min(fps, 1.0e6f))));
    return r;
}

void CrudeRestart::RestartGame() {
    engine::World& world = engine::World::current();
    world.loadScene(world.activeSceneName());
}
