/*
 * Turns quads and triangles into shared vertex and index arrays plus the draw commands that cover
 * them. Setters only store state. A vertex captures the transform, clip and alpha kind when it is
 * added, while texture and depth test pick the command when a triangle is added, so state must be
 * set before the vertices and left alone until their triangles are in.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    transform_ = Mat4(1.0f);
    clip_ = Vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
    texture_ = UiTexture{};
    depthTest_ = false;
}

void UiDrawList::setTexture(const UiTexture& t) {
    texture_ = t;
}

void UiDrawList::ensureCommand() {
    if (!commands_.empty() && commands_.back().texture == texture_ &&
        commands_.back().depthTest == depthTest_)
        return;
    // Starts at the current end of the indices, so this must run before the triangle's indices are
    // pushed.
    commands_.push_back(UiDrawCommand{texture_, depthTest_, static_cast<uint32_t>(indices_.size()), 0});
}

uint32_t UiDrawList::vertex(Vec2 local, Vec2 uv, const Color& c) {
    UiVertex v;
    v.clip = transform_ * Vec4(local, 0.0f, 1.0f);
    v.uv = uv;
    // Straight (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
    v.color = Vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    v.clipRect = clip_;
    v.straight = texture_.straightAlpha ? 1.0f : 0.0f;
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiDrawList::triangle(uint32_t a, uint32_t b, uint32_t c) {
    ensureCommand();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    commands_.back().indexCount += 3;
}

void UiDrawList::quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color) {
    const Vec2 pos[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const Vec2 uv[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
    quad(pos, uv, color);
}

void UiDrawList::quad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], const Color& color) {
    // Colours are premultiplied, so a clear quad leaves every pixel as it was; on a software
    // rasteriser a faded-out panel would still cost its whole area.
    if (!(color.a > 0.0f)) return;
    const uint32_t a = vertex(pos[0], uv[0], color);
    const uint32_t b = vertex(pos[1], uv[1], color);
    const uint32_t c = vertex(pos[2], uv[2], color);
    const uint32_t d = vertex(pos[3], uv[3], color);
    // Both triangles share the lower-left to upper-right diagonal, so a quad costs four vertices
    // and six indices.
    triangle(a, b, c);
    triangle(a, c, d);
}

}  // namespace engine::ui
