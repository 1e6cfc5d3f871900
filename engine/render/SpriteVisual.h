// A flat picture in the world: a sprite tinted by a colour, in the object's XY plane facing -Z.
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteVisual : public Component {
public:
    SpriteVisual() = default;
    explicit SpriteVisual(std::shared_ptr<Sprite> sprite, const Color& color = Color{1, 1, 1, 1})
        : sprite_(std::move(sprite)), color_(color) {}
    SpriteVisual(const SpriteVisual&) = default;
    ~SpriteVisual() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }

    // Renderer side: the quad's two triangles, appended (nothing without a sprite).
    size_t appendGeometry(std::vector<Mesh::Vertex>& out) const;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Renderer;
    std::shared_ptr<Sprite> sprite_;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
    RenderSlot slot_;
};

}  // namespace engine
