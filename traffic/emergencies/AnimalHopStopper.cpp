/*
 * Adds up the time an animal spends released and inside the centre, force-stops its driver when
 * the limit is passed, and starts a routine that restarts the engine after the pause. The driver
 * is looked up through the car on the first frame only.
 */
#include "traffic/emergencies/AnimalHopStopper.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/RoundLink.h"
#include "traffic/Zorvik_InputController.h"

using BriskoTools::BriskoCar_Root;

BriskoCar_Root* AnimalHopStopper::Car() const {
    // An assigned reference decides even if it holds no car; the parents are searched only when
    // there is none.
    if (const auto* ref = reference.get()) return ref->reference.get();
    return object().findInParents<BriskoCar_Root>();
}

bool AnimalHopStopper::RoundTimedOut() {
    const RoundLink* round = RoundLink::Current();
    return round && round->IsTimedOut();
}

void AnimalHopStopper::onFirstFrame() {
    if (BriskoCar_Root* car = Car())
        if (auto* c = car->inputController.get()) inputController = c->As_Zorvik();
}

void AnimalHopStopper::onFrame() {
    Zorvik_InputController* driver = inputController.get();
    const BriskoCar_Root* car = Car();
    // A paid time-out freezes the traffic; restarting an animal then would drive it into it.
    if (!driver || !car || !car->IsAlive() || !enableStopsMovementAfterSeconds || RoundTimedOut()) return;
    if (!driver->IsWithinCenter() || !driver->IsReleased()) return;
    // The count holds its value outside the centre. It starts at 1.0, so with the default limit of
    // 1.0 the first counted frame already triggers a stop.
    timer += engine::Time::delta();
    if (!(timer > stopsMovementAfterSeconds)) return;
    timer = 0.0f;
    driver->TryForceStop(false);
    startRoutine(ReleaseLater(stopsMovementForSeconds));
}

engine::Routine AnimalHopStopper::ReleaseLater(float seconds) {
    // Counted frame by frame, so a time-out that comes and goes meanwhile is still seen.
    bool timeOutMeanwhile = false;
    for (float left = seconds; left > 0.0f;) {
        co_await engine::wait::nextFrame();
        left -= engine::Time::delta();
        timeOutMeanwhile = timeOutMeanwhile || RoundTimedOut();
    }
    // One timed-out frame during the pause is enough to leave the engine alone, even if the
    // time-out is over by now.
    if (timeOutMeanwhile) co_return;
    if (Zorvik_InputController* driver = inputController.get()) driver->ForceEngineStart(false, false);
}
