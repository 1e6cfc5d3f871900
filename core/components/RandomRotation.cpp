/*
 * Overwrites the local rotation, so the previous orientation is not kept.
 */
#include "core/components/RandomRotation.h"

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

void RandomRotation::onEnabled() { transform().setLocalRotation(engine::Random::shared().rotation()); }
