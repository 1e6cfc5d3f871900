// A light for the forward pass: directional (aimed by its transform's forward) or ambient (from all
// around). Colour × intensity is what it adds.
#pragma once
#include "engine/math/Math.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Ambient };

class Light : public Component {
public:
    Light() = default;
    Light(const Light&) = default;
    explicit Light(LightType type, const Color& color = Color{1, 1, 1, 1}, float intensity = 1.0f)
        : type_(type), color_(color), intensity_(intensity) {}

    LightType type() const { return type_; }
    void setType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    // Where a directional light's rays travel.
    Vec3 direction() const;
    // The first directional light casts shadows from visuals that cast onto visuals that receive;
    // strength 1 leaves only ambient light in them.
    bool shadows() const { return shadows_; }
    void setShadows(bool on) { shadows_ = on; }
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float s) { shadowStrength_ = s; }

    ~Light() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Renderer;
    LightType type_ = LightType::Directional;
    Color color_{1, 1, 1, 1};
    float intensity_ = 1.0f;
    bool shadows_ = true;
    float shadowStrength_ = 0.65f;
    RenderSlot slot_;
};

}  // namespace engine
