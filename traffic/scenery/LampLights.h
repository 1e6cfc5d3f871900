// Switches the lampposts' glow on as the sun goes down and off at sunrise. It looks at the sun twice a
// second, not every frame: the town costs nothing per frame once it is placed.
#pragma once
#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class LampLights : public engine::Component {
  public:
    static constexpr float kCheckInterval = 0.5f;
    // The sun's height (the y of its rays, negative when it shines down) above which the lamps are on.
    static constexpr float kOnAboveSunRay = -0.35f;

    // Shared by every lamp's glow; its alpha is the light's strength.
    std::shared_ptr<engine::Material> glow;
    engine::Color glowColour{1.0f, 0.85f, 0.5f, 0.55f};

    void onFirstFrame() override;
    void UpdateGlow();
    // 0 by day to 1 at night, from the sun's ray direction.
    static float Strength(const engine::Vec3& sunRay);

  private:
    // Kept, not looked up each time: a look-up walks the whole scene.
    engine::Handle<engine::Light> _sun;
};
