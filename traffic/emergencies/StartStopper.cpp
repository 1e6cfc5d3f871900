/*
 * Toggles a car between a forced stop and a forced engine start on a random timer. Creation draws
 * the first interval and schedules the switch-on, the first frame looks up the driver, and later
 * frames do the toggling.
 */
#include "traffic/emergencies/StartStopper.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/emergencies/AnimalHopStopper.h"

using BriskoTools::BriskoCar_Root;

// A set reference decides the answer even if it holds no car; the parents are searched only
// without one.
BriskoCar_Root* StartStopper::Car() const {
    if (const auto* ref = CarReference.get()) return ref->reference.get();
    return object().findInParents<BriskoCar_Root>();
}

// The component starts disabled, so its own first frame would never come: the set-up and the delayed
// switch-on run when it is created.
void StartStopper::onCreated() {
    if (enabled()) return;
    targetTimer = engine::Random::shared().rangeF(0.5f, 1.0f);
    if (object().activeInScene()) startRoutine(EnableAfter(engine::Random::shared().rangeF(0.1f, 0.6f)));
}

void StartStopper::onFirstFrame() {
    if (BriskoCar_Root* car = Car())
        if (auto* c = car->inputController.get()) inputController = c->As_Zorvik();
}

engine::Routine StartStopper::EnableAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    setEnabled(true);
}

void StartStopper::onFrame() {
    Zorvik_InputController* driver = inputController.get();
    const BriskoCar_Root* car = Car();
    // Outside these conditions the timer is held, not cleared, so a car that qualifies again
    // carries on its count.
    if (!driver || !car || !car->IsAlive() || !driver->IsWithinCenter() || AnimalHopStopper::RoundTimedOut()) return;
    timer += engine::Time::delta();
    if (!(timer > targetTimer)) return;
    timer = 0.0f;
    targetTimer = engine::Random::shared().rangeF(1.0f, 2.0f);
    // A refused stop is what turns the toggle round: the engine is then started instead.
    if (!driver->TryForceStop(false)) driver->ForceEngineStart(false, false);
}
