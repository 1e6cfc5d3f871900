/*
 * Leads from a hit object to its car, trying a car on the object itself before the link a
 * reference carries; a null or dead object gives nullptr.
 */
#include "traffic/car/BriskoCar_Reference.h"

#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Root.h"

namespace BriskoTools {

BriskoCar_Root* BriskoCar_Reference::Resolve(const engine::SceneObject* hit) {
    if (!hit || !hit->alive()) return nullptr;
    if (auto* root = hit->get<BriskoCar_Root>()) return root;
    if (auto* ref = hit->get<BriskoCar_Reference>()) return ref->reference.get();
    return nullptr;
}

}  // namespace BriskoTools
