/*
 * Gives a car's driver its default behaviour: set-up keeps the car, and each update fills both
 * inputs from the virtual getters, so a subclass can steer by overriding just those.
 */
#include "traffic/Base_InputController.h"

#include "traffic/car/BriskoCar_Root.h"
#include "traffic/Zorvik_InputController.h"

void Base_InputController::InitializeComponent(BriskoTools::BriskoCar_Root& car) {
    car_Root = car;
    As_Zorvik();
}

void Base_InputController::UpdateFunction(float) {
    y_input = GetAccellerationInput();
    x_input = GetTurningInput();
}

float Base_InputController::UpdateGrip(float currentGrip, bool, float, float) {
    return currentGrip;
}

void Base_InputController::DoSomething(bool) {}

void Base_InputController::OnCarDeath(const engine::Vec3&) {}

Zorvik_InputController* Base_InputController::As_Zorvik() {
    // Only a successful cast is cached; other drivers repeat it on each call.
    if (Zorvik_InputController* cached = _zorvikController.get()) return cached;
    auto* self = dynamic_cast<Zorvik_InputController*>(this);
    if (self) _zorvikController = self;
    return self;
}
