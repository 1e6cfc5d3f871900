/*
 * Fits a light-space projection around what is to be shadowed and owns the depth texture and
 * framebuffer it is drawn into. fit() is pure maths and needs no context; the GL objects are made
 * by ensure() at the first bind, and again after a size change or in a new context.
 */
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/GpuContext.h"

namespace engine {
namespace {

// The eight corners of a box through a matrix, as a box again.
Bounds corners(const Bounds& b, const Mat4& m) {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const Vec3 p = Vec3(m * Vec4(c, 1.0f));
        // The first corner replaces the default box, so its initial values cannot widen the
        // result.
        if (i == 0) out = Bounds{p, p};
        out.encapsulate(p);
    }
    return out;
}

}  // namespace

ShadowMap::~ShadowMap() { release(); }

Mat4 ShadowMap::fit(const Vec3& lightDir, const Bounds& focus, const Bounds& casters, int size) {
    // A rotation only, with no translation, so the texel grid below is anchored at the world
    // origin and not at the camera.
    const Mat4 view = glm::mat4_cast(glm::conjugate(math::looking(lightDir)));
    Bounds area = corners(focus, view);
    const Bounds reach = corners(casters, view);
    // Texel-sized steps across, so a moving camera does not make shadow edges crawl.
    const float span = std::max(area.size().x, area.size().y) + 1e-3f;
    // Two texels are kept spare for the snapping. With size 1024 and span 1022 a texel is 1 unit;
    // a minimum of 10.4 snaps to 9, and the range 9 to 1033 still covers up to 1032.4. The grid
    // holds still only while the span does.
    const float texel = span / static_cast<float>(std::max(1, size - 2));
    const float x0 = std::floor(area.min.x / texel - 1.0f) * texel, y0 = std::floor(area.min.y / texel - 1.0f) * texel;
    const float x1 = x0 + texel * static_cast<float>(size), y1 = y0 + texel * static_cast<float>(size);
    // The near side reaches back to casters between the light and the focus; those beyond its far
    // side cannot shade it.
    const float z0 = std::min(area.min.z, reach.min.z) - 0.5f, z1 = area.max.z + 0.5f;
    return glm::orthoLH_NO(x0, x1, y0, y1, z0, z1) * view;
}

// Only records the size; the next bind rebuilds the texture and loses what was drawn, so do not
// change it between drawing and sampling.
void ShadowMap::setSize(int texels) { size_ = std::clamp(texels, 64, 8192); }

void ShadowMap::release() {
    if (GpuContext::owns(generation_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
    }
    fbo_ = depth_ = 0;
    generation_ = 0;
    builtSize_ = 0;
}

void ShadowMap::ensure() {
    if (GpuContext::owns(generation_) && builtSize_ == size_) return;
    release();
    generation_ = GpuContext::generation();
    builtSize_ = size_;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed by the shader's sampler2DShadow: a tap returns 1 where the point is no deeper than
    // the stored depth, and linear filtering blends those results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Made on first use, which may be in the middle of drawing to the screen: that drawing must go on
    // where it was going.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // With no colour attachment, both buffers are turned off so that the framebuffer counts as
    // complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

void ShadowMap::bindForDrawing() {
    ensure();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::bindTexture(unsigned unit) {
    // Comes before the unit is chosen, since building binds the texture on whichever unit is
    // active.
    ensure();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
