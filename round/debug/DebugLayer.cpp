/*
 * Puts the debug components on one new object and connects them: the menu to the pause, the
 * tweakables to the button control, and the buttons to the manager and the restart. The returned
 * root carries them, so code elsewhere can find each by its type in the scene.
 */
#include "round/debug/DebugLayer.h"

#include "core/debug/DebugButtons.h"
#include "core/debug/DebugManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/time/Time.h"
#include "round/conductor/DebugWhistleChanger.h"
#include "traffic/emergencies/DebugEventChanger.h"
#include "traffic/emergencies/EmergencyBank.h"

namespace DebugLayer {

engine::SceneObject& Build(engine::World& world, EmergencyBank* bank) {
    auto& root = world.create(kObjectName);
    auto& manager = root.add<DebugManager>();
    manager.isDebugEnabled = true;
    auto& pause = root.add<Brisko_CrudePause>();
    root.add<Brisko_DebugMenu>().pauseButton = pause;
    auto& restart = root.add<CrudeRestart>();
    auto& control = root.add<Brisko_DebugButtonControl>();
    // The button callbacks outlive this function, so they hold handles and ask for the component
    // on each press; if it is gone, the call to it is skipped.
    engine::Handle<DebugManager> m(&manager);
    engine::Handle<CrudeRestart> r(&restart);
    control.debugList = {
        // The restart is pressed from the paused menu: the new scene starts on a running clock.
        {"Restart", false, false,
         [r] {
             engine::Time::setScale(1.0f);
             if (CrudeRestart* c = r.get()) c->RestartGame();
         }},
        {"Rush hour title", true, true,
         [m] {
             if (DebugManager* d = m.get()) d->OnRushHourUIButton();
         }},
    };
    root.add<TweakableManager>().debugController = control;
    root.add<FPSDisplay>();
    auto& events = root.add<DebugEventChanger>();
    // A null bank is allowed: the event changer is still added, only without a bank.
    if (bank) events.emergencyBank = *bank;
    auto& whistles = root.add<DebugWhistleChanger>();
    // Set here, before the changer's first frame, because that is when it hands defaultSFX to the
    // conductor.
    whistles.defaultSFX = QvLib::SFXGroup::LoadNamed("WhistleConductor");
    whistles.catSFX = QvLib::SFXGroup::LoadNamed("WhistleCat");
    whistles.dogSFX = QvLib::SFXGroup::LoadNamed("WhistleDog");
    whistles.hornSFX = QvLib::SFXGroup::LoadNamed("HornShort");
    whistles.laserSFX = QvLib::SFXGroup::LoadNamed("WhistleLaser");
    whistles.burpSFX = QvLib::SFXGroup::LoadNamed("Burp");
    whistles.yodelSFX = QvLib::SFXGroup::LoadNamed("WhistleYodel");
    return root;
}

}  // namespace DebugLayer
