/*
 * While the officer costume is worn, pointing sets the whistle to its large scale and each frame
 * eases it back toward the scale found on the first frame; without the costume it is held at 1.
 */
#include "round/conductor/SetBonus_Officer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "wardrobe/ItemManagement.h"

void SetBonus_Officer::onFirstFrame() {
    if (!_conductor)
        if (Conductor_Static* c = GameMode_Zorvik::Conductor()) _conductor = *c;
    if (engine::SceneObject* w = whistleTransform.get()) _originalScale = w->transform().localScale().x;
}

void SetBonus_Officer::onFrame() { Step(engine::Time::delta()); }

void SetBonus_Officer::Step(float dt) {
    engine::SceneObject* w = whistleTransform.get();
    if (!w) return;
    engine::Transform& t = w->transform();
    if (!ItemManagement::IsUsingCostume(CostumeFlag::OFFICER)) {
        t.setLocalScale(engine::Vec3(1.0f));
        return;
    }
    const Conductor_Static* c = _conductor.get();
    // Repeated on each frame of the point, so the whistle stays large until the point ends. At 60
    // frames a second the ease below takes off a tenth of the gap: 2 becomes 1.9.
    if (c && c->_isPointing) t.setLocalScale(engine::Vec3(_maxAdditionalScale));
    const float k = std::clamp(dt * _scaleSpeed, 0.0f, 1.0f);
    t.setLocalScale(glm::mix(t.localScale(), engine::Vec3(_originalScale), k));
}
