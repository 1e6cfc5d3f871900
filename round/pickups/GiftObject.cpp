/*
 * Drives a gift's scale from a timer: the first frame stores the full scale, later frames multiply
 * it by pulse and fade, and collecting the gift stops the updates.
 */
#include "round/pickups/GiftObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void GiftObject::onCreated() {
    auto* body = object().get<engine::Body>();
    if (!dud || !body) return;
    body->setVelocity(engine::Vec3(0.0f));
    engine::Log::info("Adding RB vel to dud object");
    body->addForce(engine::Vec3(0.0f, -200.0f, 0.0f), engine::ForceMode::Acceleration);
}

void GiftObject::onFirstFrame() {
    timer = 0.0f;
    engine::SceneObject* s = ScalingTransform.get();
    if (!s) return;
    // Read before the zeroing below, or onFrame would multiply zero for good.
    originalScale = s->transform().localScale();
    if (shouldScaleFromZero) s->transform().setLocalScale(engine::Vec3(0.0f));
}

void GiftObject::onFrame() {
    engine::SceneObject* s = ScalingTransform.get();
    if (_collected || !shouldScaleFromZero || !s) return;
    timer += engine::Time::delta();
    // The wave's lower half is cut to 0, so the box rests between beats. At timer 0.5, sin(2.5) is
    // about 0.6: a is 0.12 and the scale 1.12 * 0.5 = 0.56.
    const float a = std::max(0.0f, std::sin(timer * speed)) * maxScaleMultiplier;
    s->transform().setLocalScale(originalScale * (1.0f + a) * engine::math::clamp01(timer));
}
