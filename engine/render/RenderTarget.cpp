/*
 * The GL objects are made on first use, not in the constructor, so a target can exist without a
 * context. glGeneration_ records the context they belong to; ensure() builds them anew when that
 * is no longer the current one, and release() then only forgets them.
 */
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTarget::~RenderTarget() { release(); }

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    return std::make_shared<RenderTarget>(width, height);
}

void RenderTarget::release() const {
    // Names from a lost context may belong to other objects in the new one, so they must not be
    // deleted there.
    if (GpuContext::owns(glGeneration_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    glGeneration_ = 0;
}

void RenderTarget::ensure() const {
    if (GpuContext::owns(glGeneration_)) return;
    glGeneration_ = GpuContext::generation();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter would leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &fbo_);
    // Creation leaves this framebuffer bound, so the first colorTexture() or framebuffer() call in
    // a context changes GL bindings too.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

unsigned RenderTarget::colorTexture() const {
    ensure();
    return color_;
}

void RenderTarget::bindForDrawing() const {
    ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

unsigned RenderTarget::framebuffer() const {
    ensure();
    return fbo_;
}

// Goes through the backend, so it also answers without a GL context.
Image RenderTarget::read() const { return Renderer::currentBackend().readTarget(*this); }

}  // namespace engine
