/*
 * Runs an endless routine that waits a random time and then tries one swerve. It starts on the
 * first frame, after the driver on the same object has been looked up.
 */
#include "traffic/emergencies/Zorvik_ErraticDriver.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/Zorvik_InputController.h"

void Zorvik_ErraticDriver::onFirstFrame() {
    if (auto* c = object().get<Zorvik_InputController>()) _inputController = c;
    startRoutine(Swerving());
}

engine::Routine Zorvik_ErraticDriver::Swerving() {
    for (;;) {
        // Redrawn on each pass; an attempt that fails is not retried before the next wait is over.
        co_await engine::wait::seconds(engine::Random::shared().rangeF(min, max));
        TrySwerve();
    }
}

void Zorvik_ErraticDriver::TrySwerve() {
    Zorvik_InputController* driver = _inputController.get();
    BriskoTools::BriskoCar_Root* car = driver ? driver->car_Root.get() : nullptr;
    if (!car || !car->IsAlive() || !driver->IsWithinCenter()) return;
    driver->SwitchLanes();
    driver->ForceSkidVisual();
    // The flag is tested first, so with honks off no random number is drawn.
    if (beepOnLaneChange && engine::Random::shared().value01() < beepChance)
        if (auto* audio = car->audio.get()) audio->TriggerHorn();
}
