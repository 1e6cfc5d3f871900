/*
 * Adds a sine clamped at zero to the position held on the first frame, peaking at 0.8 of
 * totalOffset, which is 0.4 up by default.
 */
#include "traffic/emergencies/BobPart.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void BobPart::onFirstFrame() {
    originalOffset = transform().localPosition();
}

void BobPart::onFrame() {
    timer += engine::Time::delta() * bobSpeed * 2.0f;
    transform().setLocalPosition(originalOffset + totalOffset * (0.8f * engine::math::clamp01(std::sin(timer))));
}
