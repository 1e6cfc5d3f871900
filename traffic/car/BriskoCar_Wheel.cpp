/*
 * Fills in a wheel's suspension from its own object at creation unless already set.
 */
#include "traffic/car/BriskoCar_Wheel.h"

#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Suspension.h"

namespace BriskoTools {

void BriskoCar_Wheel::onCreated() {
    if (!suspension) suspension = object().get<BriskoCar_Suspension>();
}

}  // namespace BriskoTools
