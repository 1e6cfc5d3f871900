// A shared surface description: named colours ("_Color", "_Tint"), floats ("_Desaturation"), an
// optional main texture, and whether it is see-through or unlit. Visuals share one material;
// copy() makes an independent instance that keeps the same textures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PropertyBlock.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    // "_Color" and "_Tint" start white, "_Desaturation" at 0.
    explicit Material(std::string name = "Material", const Color& color = Color{1, 1, 1, 1});
    static std::shared_ptr<Material> create(std::string name, const Color& color = Color{1, 1, 1, 1});
    // The renderer's grey for slots without a material (read-only, shared by every world).
    static const Material& fallback();

    // Same values and the same texture objects, under "<name> (Instance)"; later edits stay apart.
    std::shared_ptr<Material> copy() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    Color color() const { return props_.color(prop::kColor); }
    void setColor(const Color& c) { props_.setColor(prop::kColor, c); }
    Color color(std::string_view name) const { return props_.color(name); }
    void setColor(std::string_view name, const Color& c) { props_.setColor(name, c); }
    bool hasColor(std::string_view name) const { return props_.hasColor(name); }
    float getFloat(std::string_view name) const { return props_.getFloat(name); }
    void setFloat(std::string_view name, float v) { props_.setFloat(name, v); }
    bool hasFloat(std::string_view name) const { return props_.hasFloat(name); }
    const PropertyBlock& properties() const { return props_; }

    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    // Blended by alpha and drawn after the opaque surfaces, far to near.
    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    // Colour as is, no light.
    bool unlit() const { return unlit_; }
    void setUnlit(bool on) { unlit_ = on; }

    // Creation order of materials: a stable draw-sorting key.
    uint64_t serial() const { return serial_; }

private:
    std::string name_;
    PropertyBlock props_;
    std::shared_ptr<Texture> mainTexture_;
    bool transparent_ = false;
    bool unlit_ = false;
    uint64_t serial_;
};

}  // namespace engine
