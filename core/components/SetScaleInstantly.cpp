/*
 * Sets all three local axes to kScale, whatever they were.
 */
#include "core/components/SetScaleInstantly.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

void SetScaleInstantly::onCreated() { transform().setLocalScale(engine::Vec3(kScale)); }
