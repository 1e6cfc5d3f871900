/*
 * Turns a draw list into GL calls, creating the program and buffers the first time there is
 * something to draw. Each draw brings the atlas textures up to date, replaces the vertex and index
 * data, then issues one indexed call per non-empty command in list order. Texture names and
 * uploaded versions sit in two parallel vectors indexed by atlas page, so they must grow and clear
 * together.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {
namespace {

// Positions arrive already in clip space, so no matrix is applied. The clip rectangle and straight
// flag are flat, taken from one vertex of a triangle, so its three vertices should agree on them.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClipRect;
layout(location = 4) in float aStraight;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClipRect;
flat out float vStraight;
void main() {
    gl_Position = aClip;
    vUv = aUv;
    vColor = aColor;
    vClipRect = aClipRect;
    vStraight = aStraight;
}
)";

// Pixel centres lie at .5, so a clip rectangle from x 10 to 20 keeps pixels 10 to 19, and
// rectangles that meet at an edge share none. Straight-alpha texels are multiplied by their alpha
// because the blend in draw takes premultiplied colour; vColor is used as it comes.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClipRect;
flat in float vStraight;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClipRect.x || p.y < vClipRect.y || p.x >= vClipRect.z || p.y >= vClipRect.w) discard;
    vec4 t = texture(uTex, vUv);
    if (vStraight > 0.5) t.rgb *= t.a;
    oColor = t * vColor;
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    // Either nothing was created or abandon() dropped it all; no GL call is made then, as the
    // context may be gone.
    if (!program_ && pages_.empty()) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &vao_);
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

void UiRenderer::abandon() {
    program_ = vao_ = vbo_ = ebo_ = 0;
    pages_.clear();
    versions_.clear();
}

bool UiRenderer::ready() {
    if (program_) return true;
    // A failed link is remembered, so it isn't retried on every draw.
    if (failed_) return false;
    program_ = linkGlProgram(kVertex, kFragment, "[ UI ]");
    if (!program_) {
        failed_ = true;
        return false;
    }
    texLocation_ = glGetUniformLocation(program_, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding belongs to the vertex array's state, so it must be made while vao_
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UiVertex);
    auto attrib = [&](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 4, offsetof(UiVertex, clip));
    attrib(1, 2, offsetof(UiVertex, uv));
    attrib(2, 4, offsetof(UiVertex, color));
    attrib(3, 4, offsetof(UiVertex, clipRect));
    attrib(4, 1, offsetof(UiVertex, straight));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::uploadAtlas() {
    UiAtlas& atlas = UiAtlas::shared();
    const int n = UiAtlas::kPageSize;
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const auto& page = atlas.page(i);
        const size_t idx = static_cast<size_t>(i);
        // Pages are visited in order, so a new texture lands at its page's index: with one held
        // and two pages, page 1 is appended.
        if (idx >= pages_.size()) {
            GLuint tex = 0;
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
            pages_.push_back(tex);
            versions_.push_back(page.version);
            continue;
        }
        // Unchanged pages skip the upload, which would otherwise resend the whole page.
        if (versions_[idx] == page.version) continue;
        glBindTexture(GL_TEXTURE_2D, pages_[idx]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, n, n, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
        versions_[idx] = page.version;
    }
}

void UiRenderer::draw(const UiDrawList& list, Vec2 viewport) {
    if (list.commands().empty() || !ready()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    uploadAtlas();
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glUseProgram(program_);
    glUniform1i(texLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Elements can be tested against existing depth without writing any, so they don't hide one
    // another by depth.
    glDepthMask(GL_FALSE);
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        if (cmd.depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        const bool atlas = cmd.texture.kind == UiTexture::Kind::Atlas;
        const size_t page = cmd.texture.id;
        // An atlas page without a texture binds 0 instead of reading past the vector.
        glBindTexture(GL_TEXTURE_2D, atlas ? (page < pages_.size() ? pages_[page] : 0) : cmd.texture.id);
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
    // Depth writes go back on because glClear obeys the depth mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::ui
