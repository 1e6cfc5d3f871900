/*
 * Counts a flash down and poses the look by the share of time left; stopping at exactly 0 makes
 * the last pose the rest height and unit scale.
 */
#include "round/conductor/MusicalCollider.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void MusicalCollider::onFrame() {
    engine::SceneObject* v = visual.get();
    if (!v || _flash <= 0.0f) return;
    _flash = std::max(0.0f, _flash - engine::Time::delta());
    const float k = _flash / kFlashTime;
    v->transform().setLocalPosition(engine::Vec3(0.0f, kFlashLift * k, 0.0f));
    v->transform().setLocalScale(engine::Vec3(1.0f + 0.2f * k, 1.0f + 4.0f * k, 1.0f + 0.8f * k));
}
