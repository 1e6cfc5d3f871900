/*
 * Reacts to the start of a contact without looking at its details, and stays silent when no group
 * is set.
 */
#include "core/SoundOnFirstLayerCollision.h"

#include "engine/physics/Contact.h"

void SoundOnFirstLayerCollision::onContactBegin(const engine::Contact&) {
    if (collisionSFX) collisionSFX->Play();
}
