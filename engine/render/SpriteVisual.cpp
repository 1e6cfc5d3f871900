/*
 * Enlists with the renderer while enabled and, when asked, appends the sprite as two world-space
 * triangles.
 */
#include "engine/render/SpriteVisual.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteVisual::~SpriteVisual() { onDisabled(); }

void SpriteVisual::onEnabled() { Renderer::get().enlist(*this); }

void SpriteVisual::onDisabled() {
    // Uses find(), not get(), so that shutting down does not make a new renderer just to leave it.
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

size_t SpriteVisual::appendGeometry(std::vector<Mesh::Vertex>& out) const {
    if (!sprite_ || !sprite_->texture || sprite_->pixelsPerUnit <= 0.0f) return 0;
    const Sprite& s = *sprite_;
    const Vec2 size = s.worldSize();
    // The pivot lands on the local origin: 200x100 pixels at 100 per unit with a centre pivot
    // spans (-1, -0.5) to (1, 0.5).
    const Vec2 lo = -s.pivot * size, hi = lo + size;
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    Vec2 uv0(s.rect.x / tw, s.rect.y / th), uv1((s.rect.x + s.rect.z) / tw, (s.rect.y + s.rect.w) / th);
    // Flipping swaps texture coordinates only, so the corners, the winding and the normal stay as
    // they are.
    if (flipX_) std::swap(uv0.x, uv1.x);
    if (flipY_) std::swap(uv0.y, uv1.y);
    const Mat4& m = transform().localToWorld();
    const Vec3 n = glm::normalize(Vec3(m * Vec4(0, 0, -1, 0)));
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    const uint32_t rgba = Mesh::pack(color_);
    const Mesh::Vertex a{at(lo.x, lo.y), n, {uv0.x, uv0.y}, rgba}, b{at(lo.x, hi.y), n, {uv0.x, uv1.y}, rgba};
    const Mesh::Vertex c{at(hi.x, hi.y), n, {uv1.x, uv1.y}, rgba}, d{at(hi.x, lo.y), n, {uv1.x, uv0.y}, rgba};
    out.insert(out.end(), {a, b, c, a, c, d});
    return 6;
}

}  // namespace engine
