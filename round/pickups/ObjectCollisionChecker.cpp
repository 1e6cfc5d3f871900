/*
 * Passes each contact to the pick-up while its handle is live: first the car call when it applies,
 * then the general one.
 */
#include "round/pickups/ObjectCollisionChecker.h"

#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "round/CollectableObject.h"
#include "traffic/car/BriskoCar_Root.h"

void ObjectCollisionChecker::onContactBegin(const engine::Contact& contact) {
    static const int vehicle = engine::Layers::id("Vehicle");
    CollectableObject* p = parent.get();
    if (!p) return;
    const engine::SceneObject* other = contact.otherObject.get();
    // A car's body and wheel colliders count; its root's own collider does not.
    if (contact.otherLayer == vehicle && other && !other->get<BriskoTools::BriskoCar_Root>()) p->OnVehicleCollision();
    // The handle is read again because the car call may have removed the pick-up.
    if (CollectableObject* still = parent.get()) still->OnAnyCollision();
}
