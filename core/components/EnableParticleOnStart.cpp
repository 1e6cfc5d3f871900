/*
 * Checks the effect every frame and reactivates its object before playing it again.
 */
#include "core/components/EnableParticleOnStart.h"

#include "engine/scene/SceneObject.h"

void EnableParticleOnStart::onFirstFrame() {
    if (ps) ps->play();
}

void EnableParticleOnStart::onFrame() {
    if (!ps || ps->isEmitting()) return;
    ps->object().setActive(true);
    ps->play();
}
