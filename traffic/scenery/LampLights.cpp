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

float LampLights::Strength(const engine::Vec3& sunRay) {
    // Full at a sun on the horizon or below, fading out as it climbs.
    return std::clamp((sunRay.y - kOnAboveSunRay) / (0.0f - kOnAboveSunRay), 0.0f, 1.0f);
}

void LampLights::UpdateGlow() {
    if (!glow) return;
    float strength = 0.0f;
    for (const engine::Light* l : engine::Scene::findAll<engine::Light>())
        if (l->type() == engine::LightType::Directional) {
            strength = Strength(l->direction());
            break;
        }
    engine::Color c = glowColour;
    c.a *= strength;
    glow->setColor(c);
}
