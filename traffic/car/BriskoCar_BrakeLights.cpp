/*
 * Switches both lamp visuals together through handles that may be empty, starting dark at set-up.
 */
#include "traffic/car/BriskoCar_BrakeLights.h"

#include "engine/render/MeshVisual.h"
#include "traffic/car/BriskoCar_Root.h"

void BriskoCar_BrakeLights::InitializeComponent(BriskoTools::BriskoCar_Root& car) {
    _root = car;
    ToggleBrakeLights(false);
}

void BriskoCar_BrakeLights::ToggleBrakeLights(bool on) {
    if (on && !hasBrakeLights) return;
    for (auto* light : {leftBrakeLight.get(), rightBrakeLight.get()})
        if (light) light->setEnabled(on);
}

// One dark lamp answers false at once; missing lamps are skipped, and with both missing the answer
// is false.
bool BriskoCar_BrakeLights::AreOn() const {
    bool any = false;
    for (auto* light : {leftBrakeLight.get(), rightBrakeLight.get()}) {
        if (!light) continue;
        if (!light->enabled()) return false;
        any = true;
    }
    return any;
}
