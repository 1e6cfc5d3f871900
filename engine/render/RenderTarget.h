// An off-screen picture a camera draws into (RGBA8, alpha kept), for previews and interface images.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
public:
    // Sizes below 1 become 1.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static std::shared_ptr<RenderTarget> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Any time after a frame: the GPU's pixels; headless, the clear colour of the first camera
    // (lowest depth) drawing into it, or transparent black when none does.
    Image read() const;

    // Renderer and interface side (a GL context is needed): the colour texture, and binding for drawing.
    unsigned colorTexture() const;
    void bindForDrawing() const;
    unsigned framebuffer() const;

private:
    void ensure() const;
    void release() const;

    int width_;
    int height_;
    mutable unsigned fbo_ = 0;
    mutable unsigned color_ = 0;
    mutable unsigned depth_ = 0;
    mutable uint32_t glGeneration_ = 0;
};

}  // namespace engine
