/*
 * Finds a directional light, turns its height into a strength and writes that into the alpha of
 * the shared glow material.
 */
#include "traffic/scenery/LampLights.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/Scene.h"

ENGINE_CALLABLE(LampLights, UpdateGlow);

void LampLights::onFirstFrame() {
    UpdateGlow();
    callRepeating("UpdateGlow", kCheckInterval, kCheckInterval);
}

// A ray y of -0.35 gives 0, -0.175 gives 0.5 and 0 gives 1.
float LampLights::Strength(const engine::Vec3& sunRay) {
    // Full at a sun on the horizon or below, fading out as it climbs.
    return std::clamp((sunRay.y - kOnAboveSunRay) / (0.0f - kOnAboveSunRay), 0.0f, 1.0f);
}

void LampLights::UpdateGlow() {
    if (!glow) return;
    if (!_sun || !_sun->object().activeInScene()) {
        // Dropped before the search, so that if no directional light turns up the strength falls
        // to 0 instead of following an inactive sun.
        _sun = nullptr;
        for (engine::Light* l : engine::Scene::findAll<engine::Light>())
            if (l->type() == engine::LightType::Directional) {
                _sun = engine::Handle<engine::Light>(*l);
                break;
            }
    }
    const engine::Light* sun = _sun.get();
    const float strength = sun ? Strength(sun->direction()) : 0.0f;
    // Scales a copy, so the dimming never builds up in glowColour.
    engine::Color c = glowColour;
    c.a *= strength;
    glow->setColor(c);
}
