/*
 * Caches the object's body and passes it the local point; without a body nothing happens.
 */
#include "core/components/CenterOfMass_Changer.h"

#include "engine/scene/SceneObject.h"

void CenterOfMass_Changer::onFirstFrame() {
    _rb = engine::Handle<engine::Body>(object().get<engine::Body>());
    if (_rb) _rb->setLocalCentreOfMass(_local_CoM);
}
