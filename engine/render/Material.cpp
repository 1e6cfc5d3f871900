/*
 * Builds materials whose colours and floats live in a property block, numbers them in creation
 * order, and makes instances that share textures but not values.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
uint64_t g_materialSerial = 0;
}

Material::Material(std::string name, const Color& color) : name_(std::move(name)), serial_(++g_materialSerial) {
    props_.setColor(prop::kColor, color);
    props_.setColor(prop::kTint, Color{1, 1, 1, 1});
    props_.setFloat(prop::kDesaturation, 0.0f);
}

std::shared_ptr<Material> Material::create(std::string name, const Color& color) {
    return std::make_shared<Material>(std::move(name), color);
}

const Material& Material::fallback() {
    static const Material m("Default", Color{0.8f, 0.8f, 0.8f, 1.0f});
    return m;
}

std::shared_ptr<Material> Material::copy() const {
    // Going through the constructor gives the instance its own serial; props_ is copied by value,
    // the texture by pointer.
    auto m = std::make_shared<Material>(name_ + " (Instance)");
    m->props_ = props_;
    m->mainTexture_ = mainTexture_;
    m->transparent_ = transparent_;
    m->unlit_ = unlit_;
    return m;
}

}  // namespace engine
