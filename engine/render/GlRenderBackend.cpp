/*
 * Draws the passes of a frame with OpenGL: shadow casters into a depth map, then for a camera the
 * opaque items, the transparent items and the dynamic triangles. beginFrame comes first, since it
 * loads the light uniforms and stores the shadow strength that the camera passes use, and a shadow
 * map must be filled before the camera pass that samples it. The methods share GL's global state,
 * so each one restores the culling, winding and depth-write settings the next relies on. bound_
 * mirrors the current program, and code that switches programs without useProgram must update it.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Unit 0 takes the material textures, so the shadow map can stay bound for a whole camera pass.
constexpr unsigned kShadowUnit = 1;

// A colour from the slot's property block when set there, else from the material.
Color resolveColor(const PropertyBlock* block, const Material& m, std::string_view name) {
    // The block wins per property: a name it lacks still comes from the material, so objects
    // sharing a material can differ in a single value.
    if (block)
        if (const Color* c = block->findColor(name)) return *c;
    return m.color(name);
}

float resolveFloat(const PropertyBlock* block, const Material& m, std::string_view name) {
    if (block)
        if (const float* f = block->findFloat(name)) return *f;
    return m.getFloat(name);
}

}  // namespace

GlRenderBackend::~GlRenderBackend() {
    release();
}

// The depth program is not asked for here: canDrawShadows answers for it, so a frame can be drawn
// without shadows.
bool GlRenderBackend::canDraw() {
    return GpuContext::available() && program_.ready() && texturedProgram_.ready();
}

// The untextured program serves every draw whose texture is the plain white one: a tap less per fragment.
ShaderProgram& GlRenderBackend::programFor(const Texture* texture) {
    // A null texture also gets the plain program. Callers rely on this: when the textured program
    // is chosen, the texture pointer is not null and can be bound.
    return texture && texture != Texture::white().get() ? texturedProgram_ : program_;
}

const ShaderProgram::Uniforms& GlRenderBackend::useProgram(ShaderProgram& p) {
    // Compares addresses to skip a redundant switch. This holds only while bound_ matches GL's
    // real current program.
    if (bound_ != &p) {
        p.use();
        bound_ = &p;
    }
    return p.uniforms();
}

void GlRenderBackend::release() {
    program_.release();
    texturedProgram_.release();
    depthProgram_.release();
    // The next useProgram must switch again, as the released programs can no longer be current.
    bound_ = nullptr;
    // The ids mean something only in the context that made them; in a later context the same
    // numbers could name other objects. The fields are zeroed either way, and as generation 0 is
    // never owned, a second release deletes nothing and the next upload makes new objects.
    if (GpuContext::owns(dynGeneration_)) {
        glDeleteVertexArrays(1, &dynVao_);
        glDeleteBuffers(1, &dynVbo_);
    }
    dynVao_ = dynVbo_ = 0;
    dynCapacity_ = 0;
    dynGeneration_ = 0;
}

void GlRenderBackend::beginFrame(const FrameLights& lights, const Color& background, bool clearScreen) {
    // Kept for setShadowUniforms, which runs later in each camera pass.
    shadowStrength_ = lights.shadowStrength;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    if (clearScreen) {
        glClearColor(background.r, background.g, background.b, background.a);
        // glClear obeys the depth mask, so with depth writes off the depth buffer would keep its
        // old values.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Uniform values belong to a program and glUniform writes to the current one, so each forward
    // program is made current and given the same lights.
    for (ShaderProgram* p : {&program_, &texturedProgram_}) {
        p->use();
        const auto& u = p->uniforms();
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, kShadowUnit);
        glUniform1i(u.lightCount, lights.count);
        // Reads kMaxLights entries whatever lights.count is, so the arrays must be that long.
        glUniform3fv(u.lightDir, ShaderProgram::kMaxLights, glm::value_ptr(lights.dir[0]));
        glUniform3fv(u.lightColor, ShaderProgram::kMaxLights, glm::value_ptr(lights.color[0]));
        glUniform3fv(u.skyAmbient, 1, glm::value_ptr(lights.sky));
        glUniform3fv(u.groundAmbient, 1, glm::value_ptr(lights.ground));
    }
    // The loop called use() directly, which leaves its last program current. If the loop's order
    // changes, this line must follow.
    bound_ = &texturedProgram_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderBackend::endFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::drawCamera(const CameraPass& pass, ShadowMap& map, RenderStats& stats) {
    const Camera& cam = pass.camera;
    // A camera without a target draws to the window.
    if (cam.target()) {
        cam.target()->bindForDrawing();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, cam.pixelWidth(), cam.pixelHeight());
    glDepthMask(GL_TRUE);
    const Color& cc = cam.clearColor();
    // With other clear flags nothing is cleared, and the pass draws over what is already there.
    if (cam.clearFlags() == ClearFlags::Color) {
        glClearColor(cc.r, cc.g, cc.b, cc.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags() == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    map.bindTexture(kShadowUnit);
    for (ShaderProgram* p : {&program_, &texturedProgram_}) {
        p->use();
        glUniformMatrix4fv(p->uniforms().viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProj));
        setShadowUniforms(p->uniforms(), map, pass.shadows, pass.shadowMatrix);
    }
    bound_ = &texturedProgram_;
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Opaque items go first with depth writes on. The blended ones then test against that depth
    // without writing their own, so they are hidden by solid surfaces but do not cut holes in each
    // other; their result depends on the list order.
    drawItems(pass.opaque, stats);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    drawItems(pass.transparent, stats);
    drawDynamic(pass.dynamicVertices, pass.dynamicDraws, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::drawShadowMap(ShadowMap& map, const Mat4& matrix,
                                    const std::vector<const MeshVisual*>& casters, RenderStats& stats) {
    map.bindForDrawing();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Back faces into the map: lit surfaces then never shadow themselves.
    glCullFace(GL_FRONT);
    const auto& u = useProgram(depthProgram_);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(matrix));
    for (const MeshVisual* v : casters) {
        const Mat4& model = v->transform().localToWorld();
        // Clockwise triangles are front faces. A negative determinant means the transform mirrors,
        // which reverses the winding: scale (-1, 1, 1) gives -1 and needs GL_CCW, while (-1, -1,
        // 1) gives +1 and stays GL_CW.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        v->mesh()->bind();
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        drawCaster(*v, stats);
    }
    // drawCamera does not set the culled side itself, so leaving GL_FRONT here would show the
    // insides of its objects.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

void GlRenderBackend::drawCaster(const MeshVisual& v, RenderStats& stats) {
    const Mesh& mesh = *v.mesh();
    // A visual without materials still draws its first submesh, and materials beyond the mesh's
    // submeshes are ignored.
    const int slots = std::min(std::max(1, v.materialCount()), mesh.submeshCount());
    // Depth needs no materials: the opaque slots go in one call while they follow each other.
    uint32_t first = 0, end = 0;
    auto flush = [&] {
        if (end > first) {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
            ++stats.drawCalls;
        }
        first = end = 0;
    };
    for (int s = 0; s < slots; ++s) {
        const Material* m = v.materialAt(s);
        const Mesh::Submesh& sub = mesh.submeshes()[static_cast<size_t>(s)];
        // A run ends at a transparent slot or a gap in the vertices. With submeshes 0-36, 36-60
        // and 60-90 and the middle one transparent, the first run is drawn as 0-36, the middle is
        // skipped, and the last flush draws 60-90: two calls. If all three are opaque, one call
        // draws 90 vertices. A slot with a null material counts as opaque.
        if ((m && m->transparent()) || (end > first && sub.first != end)) flush();
        if (m && m->transparent()) continue;
        if (end == first) first = end = sub.first;
        end += sub.count;
    }
    flush();
}

void GlRenderBackend::setShadowUniforms(const ShaderProgram::Uniforms& u, const ShadowMap& map, bool on,
                                        const Mat4& matrix) {
    glUniform1i(u.shadowOn, on ? 1 : 0);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1f(u.shadowStrength, shadowStrength_);
    // The width of one shadow map texel in texture coordinates: a 2048 map gives 1/2048, about
    // 0.00049.
    const float texel = 1.0f / static_cast<float>(map.size());
    glUniform2f(u.shadowTexel, texel, texel);
}

void GlRenderBackend::drawItems(const std::vector<DrawItem>& items, RenderStats& stats) {
    const Mesh* boundMesh = nullptr;
    const Material* boundMaterial = nullptr;
    // bound_ must already be set when this is called; drawCamera sets it just before.
    const ShaderProgram::Uniforms* uniforms = &bound_->uniforms();
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const DrawItem& it : items) {
        if (it.mesh != boundMesh) {
            it.mesh->bind();
            boundMesh = it.mesh;
        }
        // The material decides both the program and the unlit flag, so neither needs setting again
        // while the material stays the same. Lists with equal materials side by side therefore
        // switch least.
        if (it.material != boundMaterial) {
            const Texture* tex =
                it.material->mainTexture() ? it.material->mainTexture().get() : Texture::white().get();
            uniforms = &useProgram(programFor(tex));
            if (uniforms == &texturedProgram_.uniforms()) tex->bind(0);
            glUniform1i(uniforms->unlit, it.material->unlit() ? 1 : 0);
            boundMaterial = it.material;
        }
        const auto& u = *uniforms;
        const Mat4& model = it.visual->transform().localToWorld();
        // Keeps normals perpendicular under uneven scale. With scale (2, 1, 1) the normal (1, 1,
        // 0) becomes (0.5, 1, 0), and the surface direction (1, -1, 0) becomes (2, -1, 0): their
        // dot product is still 0.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        const bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
        // mirrored starts false to match the GL_CW set before the loop, so the winding is sent
        // only when it changes.
        if (flip != mirrored) {
            glFrontFace(flip ? GL_CCW : GL_CW);
            mirrored = flip;
        }
        // An unlit surface has no sun share for a shadow to take away.
        glUniform1i(u.receive, it.visual->receiveShadows() && !it.material->unlit() ? 1 : 0);
        const PropertyBlock* block = it.visual->blockAt(it.slot);
        const Color c = resolveColor(block, *it.material, prop::kColor);
        const Color t = resolveColor(block, *it.material, prop::kTint);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        // Colour and tint multiply per channel, alpha included: 0.5 with a tint of 0.5 gives 0.25.
        glUniform4f(u.color, c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
        glUniform1f(u.desaturation, resolveFloat(block, *it.material, prop::kDesaturation));
        // The slot is not checked here; it must be a valid submesh index of the item's mesh.
        const Mesh::Submesh& sub = it.mesh->submeshes()[static_cast<size_t>(it.slot)];
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(sub.first), static_cast<GLsizei>(sub.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(sub.count / 3);
    }
    glFrontFace(GL_CW);
}

void GlRenderBackend::uploadDynamic(const std::vector<Mesh::Vertex>& vertices) {
    // True on first use and after the context was replaced. The old ids went with their context,
    // so they are overwritten, not deleted.
    if (!GpuContext::owns(dynGeneration_)) {
        glGenVertexArrays(1, &dynVao_);
        glGenBuffers(1, &dynVbo_);
        dynGeneration_ = GpuContext::generation();
        // A new buffer has no storage; capacity 0 makes the size test below allocate it.
        dynCapacity_ = 0;
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        Mesh::describeVertices();
    }
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    const size_t bytes = vertices.size() * sizeof(Mesh::Vertex);
    if (bytes > dynCapacity_) {
        // Half as much again is reserved so that slowly growing frames do not reallocate each
        // time, with a floor of 64 KiB: 100000 bytes reserve 150000, while 10000 reserve 65536.
        dynCapacity_ = std::max<size_t>(bytes * 3 / 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void GlRenderBackend::drawDynamic(const std::vector<Mesh::Vertex>& vertices,
                                  const std::vector<DynamicDraw>& draws, RenderStats& stats) {
    if (draws.empty()) return;
    uploadDynamic(vertices);
    const Mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    // drawItems leaves the last object's matrices and colour in the programs. The draws below may
    // use either program, so both are reset; the identity matrix means the vertices are taken as
    // they are, without an object transform.
    for (ShaderProgram* p : {&program_, &texturedProgram_}) {
        const auto& u = useProgram(*p);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
        glUniform4f(u.color, 1.0f, 1.0f, 1.0f, 1.0f);
        glUniform1f(u.desaturation, 0.0f);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glFrontFace(GL_CW);
    for (const DynamicDraw& d : draws) {
        const auto& u = useProgram(programFor(d.texture));
        if (&u == &texturedProgram_.uniforms()) d.texture->bind(0);
        glUniform1i(u.unlit, d.lit ? 0 : 1);
        glUniform1i(u.receive, d.lit ? 1 : 0);
        if (d.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (d.offset) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative offsets pull the triangles towards the viewer in depth, so one lying flat
            // on a surface passes the depth test against it.
            glPolygonOffset(-1.0f, -4.0f);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        if (d.offset) glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(d.count / 3);
    }
    glEnable(GL_CULL_FACE);
}

Image GlRenderBackend::readScreen(int x, int y, int width, int height) {
    Image img(width, height, 3);
    // Without a context the caller gets a zero-filled picture of the requested size.
    if (!GpuContext::available()) return img;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads the back buffer, so it must run before the swap, after which those contents are
    // undefined.
    glReadBuffer(GL_BACK);
    // With the default alignment of 4, GL would pad the rows: 5 RGB pixels take 15 bytes but would
    // advance 16, past the tightly packed rows of Image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, img.pixels().data());
    return img;
}

Image GlRenderBackend::readTarget(const RenderTarget& target) {
    Image img(target.width(), target.height(), 4);
    if (!GpuContext::available()) return img;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}

}  // namespace engine
