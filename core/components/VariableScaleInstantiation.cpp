/*
 * Draws one factor and uses it for all three axes, replacing the previous scale.
 */
#include "core/components/VariableScaleInstantiation.h"

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

void VariableScaleInstantiation::onCreated() {
    transform().setLocalScale(engine::Vec3(engine::Random::shared().rangeF(min, max)));
}
