// One frame's interface geometry: clip-space vertices with premultiplied colours and a per-vertex clip
// rectangle (masks), split into commands only where the texture or the depth test changes.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiAtlas.h"

namespace engine::ui {

struct UiTexture {
    enum class Kind { Atlas, External };
    Kind kind = Kind::Atlas;
    uint32_t id = 0;             // atlas page, or a GL texture name
    bool straightAlpha = false;  // external textures that are not premultiplied
    bool operator==(const UiTexture&) const = default;
};

struct UiVertex {
    Vec4 clip;
    Vec2 uv;
    Vec4 color;      // premultiplied
    Vec4 clipRect;   // pixels: x0, y0, x1, y1
    float straight;  // 1 when the texture is not premultiplied
};

struct UiDrawCommand {
    UiTexture texture;
    bool depthTest = false;  // world-space canvases are hidden by the scene in front of them
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
  public:
    static constexpr float kNoClip = 1e9f;

    void clear();
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

    // State for what follows: local-to-clip transform, colour multiplier, clip rect, depth test.
    void setTransform(const Mat4& localToClip) { transform_ = localToClip; }
    void setClip(const Vec4& rect) { clip_ = rect; }
    const Vec4& clip() const { return clip_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    void setTexture(const UiTexture& t);

    // Returns the vertex index; colour is straight alpha and gets premultiplied here.
    uint32_t vertex(Vec2 local, Vec2 uv, const Color& color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // lo/hi corners in local units with matching uv corners.
    void quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color);
    // Four corners (lower-left, upper-left, upper-right, lower-right) with their uvs.
    void quad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], const Color& color);

  private:
    void ensureCommand();

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    Mat4 transform_{1.0f};
    Vec4 clip_{-kNoClip, -kNoClip, kNoClip, kNoClip};
    UiTexture texture_;
    bool depthTest_ = false;
};

}  // namespace engine::ui
