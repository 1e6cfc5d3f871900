// The sun's shadow map: a depth texture seen from the first directional light, fitted each frame to
// the part of the scene the camera sees, so its texels are spent where they show.
#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"

namespace engine {

class ShadowMap {
public:
    static constexpr int kDefaultSize = 1024;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // World to the light's clip space: covers `focus` across, and reaches back from it to every caster
    // in `casters` along the light. Snapped to whole texels so the picture holds still as things move.
    static Mat4 fit(const Vec3& lightDir, const Bounds& focus, const Bounds& casters, int size);

    int size() const { return size_; }
    void setSize(int texels);
    // Renderer side (a GL context is needed).
    void bindForDrawing();
    void bindTexture(unsigned unit);
    void release();

private:
    void ensure();

    int size_ = kDefaultSize;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
    uint32_t generation_ = 0;
    int builtSize_ = 0;
};

}  // namespace engine
