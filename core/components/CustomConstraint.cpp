/*
 * Copies the target's pose but not its scale; without a target nothing moves.
 */
#include "core/components/CustomConstraint.h"

#include "engine/scene/Transform.h"

void CustomConstraint::onFrame() {
    if (!Target) return;
    transform().setPosition(Target->transform().position());
    transform().setRotation(Target->transform().rotation());
}
