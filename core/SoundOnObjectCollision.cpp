#include "core/SoundOnObjectCollision.h"

#include "engine/physics/Contact.h"
#include "engine/scene/SceneObject.h"

void SoundOnObjectCollision::onContactBegin(const engine::Contact& contact) {
    // A static collider has no body: its own object stands for it.
    const engine::SceneObject* other = contact.otherBodyObject.get();
    if (!other) other = contact.otherObject.get();
    if (!collisionSFX || !other || other->layer() == object().layer()) return;
    collisionSFX->Play();
}
