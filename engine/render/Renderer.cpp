#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/Texture.h"
#include "engine/render/Trail.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The sun used while a scene has no light at all: high, from behind the viewer's left shoulder.
const Vec3 kDefaultSunDir = glm::normalize(Vec3(0.4f, -1.0f, 0.3f));
const Vec3 kDefaultSunColor = Vec3(1.0f, 0.97f, 0.92f) * 0.65f;
constexpr float kGroundShare = 0.55f;
constexpr float kDefaultShadowStrength = 0.65f;
constexpr unsigned kShadowUnit = 1;

Vec3 rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// A colour from the slot's property block when set there, else from the material.
Color resolveColor(const PropertyBlock* block, const Material& m, std::string_view name) {
    if (block)
        if (const Color* c = block->findColor(name)) return *c;
    return m.color(name);
}

float resolveFloat(const PropertyBlock* block, const Material& m, std::string_view name) {
    if (block)
        if (const float* f = block->findFloat(name)) return *f;
    return m.getFloat(name);
}

// Sphere against the six clip planes of a view-projection matrix.
bool insideFrustum(const Mat4& vp, const Bounds& b) {
    const Vec3 c = b.center();
    const float r = glm::length(b.extents());
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            Vec4 plane;
            for (int k = 0; k < 4; ++k) plane[k] = vp[k][3] + sign * vp[k][i];
            const float len = glm::length(Vec3(plane));
            if (glm::dot(Vec3(plane), c) + plane.w < -r * len) return false;
        }
    return true;
}

template <class T>
bool drawable(const T* c, const Camera& cam) {
    return c->alive() && c->running() && cam.drawsLayer(c->object().layer());
}

}  // namespace

Renderer::Renderer(World& world) : world_(world) {
    renderHook_ = world.addHook(FramePhase::Render, [this] { render(); });
    presentHook_ = world.addHook(FramePhase::Present, [] { Screen::setCaptureOpen(false); });
}

Renderer::~Renderer() {
    world_.removeHook(renderHook_);
    world_.removeHook(presentHook_);
    Screen::setCaptureOpen(false);
    releaseGpu();
}

Renderer* Renderer::find() { return World::exists() ? World::current().findSystem<Renderer>() : nullptr; }
Renderer& Renderer::get() { return World::current().system<Renderer>(); }

void Renderer::enlist(MeshVisual& v) { visuals_.add(v, v.slot_); }
void Renderer::delist(MeshVisual& v) { visuals_.remove(v.slot_); }
void Renderer::enlist(Camera& c) { cameras_.add(c, c.slot_); }
void Renderer::delist(Camera& c) { cameras_.remove(c.slot_); }
void Renderer::enlist(Light& l) { lights_.add(l, l.slot_); }
void Renderer::delist(Light& l) { lights_.remove(l.slot_); }
void Renderer::enlist(Trail& t) { trails_.add(t, t.slot_); }
void Renderer::delist(Trail& t) { trails_.remove(t.slot_); }
void Renderer::enlist(Particles& p) { particles_.add(p, p.slot_); }
void Renderer::delist(Particles& p) { particles_.remove(p.slot_); }
void Renderer::enlist(SpriteVisual& s) { sprites_.add(s, s.slot_); }
void Renderer::delist(SpriteVisual& s) { sprites_.remove(s.slot_); }

Camera* Renderer::mainCamera() const {
    Camera* first = nullptr;
    int candidates = 0;
    for (Camera* c : cameras_.items())
        if (c->alive() && c->running() && c->isMain() && !candidates++) first = c;
    if (candidates <= 1) return first;
    // Several marked main: the first in scene order wins, as a scene search would find it.
    for (Camera* c : world_.findAll<Camera>())
        if (c->running() && c->isMain()) return c;
    return first;
}

void Renderer::releaseGpu() {
    program_.release();
    depthProgram_.release();
    shadow_.release();
    if (GpuContext::owns(dynGeneration_)) {
        glDeleteVertexArrays(1, &dynVao_);
        glDeleteBuffers(1, &dynVbo_);
    }
    dynVao_ = dynVbo_ = 0;
    dynCapacity_ = 0;
    dynGeneration_ = 0;
}

Renderer::LightSetup Renderer::gatherLights() const {
    LightSetup s;
    Vec3 ambientSum(0.0f);
    bool anyAmbient = false;
    for (const Light* l : lights_.items()) {
        if (!l->alive() || !l->running()) continue;
        const Vec3 c = rgb(l->color()) * l->intensity();
        if (l->type() == LightType::Ambient) {
            ambientSum += c;
            anyAmbient = true;
        } else if (s.count < ShaderProgram::kMaxLights) {
            if (s.count == 0) {
                s.shadow = l->shadows() && l->shadowStrength() > 0.0f;
                s.shadowStrength = math::clamp01(l->shadowStrength());
            }
            s.dir[s.count] = math::normalized(l->direction());
            s.color[s.count++] = c;
        }
    }
    if (lights_.items().empty()) {
        s.dir[0] = kDefaultSunDir;
        s.color[0] = kDefaultSunColor;
        s.count = 1;
        s.shadow = true;
        s.shadowStrength = kDefaultShadowStrength;
    }
    s.sky = anyAmbient ? ambientSum : rgb(ambient_);
    s.ground = s.sky * kGroundShare;
    return s;
}

void Renderer::sortCameras() {
    frameCameras_.clear();
    for (Camera* c : cameras_.items())
        if (c->alive() && c->running()) frameCameras_.push_back(c);
    // Insertion sort: stable, allocation-free, and there are only a handful.
    for (size_t i = 1; i < frameCameras_.size(); ++i)
        for (size_t j = i; j > 0 && frameCameras_[j]->depth() < frameCameras_[j - 1]->depth(); --j)
            std::swap(frameCameras_[j], frameCameras_[j - 1]);
}

void Renderer::render() {
    stats_ = FrameStats{};
    if (GpuContext::available() && program_.ready()) {
        sortCameras();
        frameLights_ = gatherLights();
        prepareFrame(frameLights_);
        for (const Camera* cam : frameCameras_) drawCamera(*cam);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::width(), Screen::height());
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    Screen::setCaptureOpen(true);
}

void Renderer::prepareFrame(const LightSetup& lights) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    const Camera* firstOnScreen = nullptr;
    for (const Camera* c : frameCameras_)
        if (!c->target()) {
            firstOnScreen = c;
            break;
        }
    if (!firstOnScreen || firstOnScreen->clearFlags() != ClearFlags::Color) {
        glClearColor(background_.r, background_.g, background_.b, background_.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    program_.use();
    const auto& u = program_.uniforms();
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, kShadowUnit);
    glUniform1i(u.lightCount, lights.count);
    glUniform3fv(u.lightDir, ShaderProgram::kMaxLights, glm::value_ptr(lights.dir[0]));
    glUniform3fv(u.lightColor, ShaderProgram::kMaxLights, glm::value_ptr(lights.color[0]));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(lights.sky));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(lights.ground));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::drawCamera(const Camera& cam) {
    const Mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
    gatherVisuals(cam, viewProj);
    const bool shadows = renderShadows(cam);
    if (cam.target()) {
        cam.target()->bindForDrawing();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, cam.pixelWidth(), cam.pixelHeight());
    glDepthMask(GL_TRUE);
    const Color& cc = cam.clearColor();
    if (cam.clearFlags() == ClearFlags::Color) {
        glClearColor(cc.r, cc.g, cc.b, cc.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags() == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    ++stats_.cameras;
    program_.use();
    glUniformMatrix4fv(program_.uniforms().viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    setShadowUniforms(shadows);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawItems(opaque_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    drawItems(transparent_);
    gatherDynamic(cam);
    drawDynamic();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool Renderer::selects(const MeshVisual& v, const Camera& cam, const Mat4& viewProj, Bounds& world) const {
    if (!v.mesh_ || !drawable(&v, cam)) return false;
    world = v.mesh_->bounds().transformed(v.transform().localToWorld());
    return insideFrustum(viewProj, world);
}

void Renderer::collectVisible(const Camera& cam, std::vector<const MeshVisual*>& out) const {
    out.clear();
    const Mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
    Bounds world;
    for (const MeshVisual* v : visuals_.items())
        if (selects(*v, cam, viewProj, world)) out.push_back(v);
}

void Renderer::gatherVisuals(const Camera& cam, const Mat4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    const Vec3 eye = cam.transform().position();
    const Vec3 ahead = cam.transform().forward();
    Bounds world;
    hasReceivers_ = false;
    for (const MeshVisual* v : visuals_.items()) {
        if (!selects(*v, cam, viewProj, world)) continue;
        const Mesh* mesh = v->mesh_.get();
        ++stats_.visuals;
        if (v->receiveShadows_) {
            if (!hasReceivers_) receivers_ = world;
            receivers_.encapsulate(world);
            hasReceivers_ = true;
        }
        const Vec3 half = (world.max - world.min) * 0.5f;
        const float nearDepth = glm::dot(world.center() - eye, ahead) - glm::dot(half, glm::abs(ahead));
        const int slots = std::min(std::max(1, v->materialCount()), mesh->submeshCount());
        for (int s = 0; s < slots; ++s) {
            const Material* m = v->materialAt(s);
            if (!m) m = &Material::fallback();
            DrawItem item{v, mesh, m, s, glm::distance(eye, world.center()), nearDepth};
            (m->transparent() ? transparent_ : opaque_).push_back(item);
        }
    }
    // Nearest first: on a software rasteriser shading is the frame's cost, and a fragment that an
    // earlier, nearer surface already covers fails the depth test before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.nearDepth != b.nearDepth) return a.nearDepth < b.nearDepth;
        if (a.material != b.material) return a.material->serial() < b.material->serial();
        if (a.visual != b.visual) return a.visual->id() < b.visual->id();
        return a.slot < b.slot;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.visual != b.visual) return a.visual->id() < b.visual->id();
        return a.slot < b.slot;
    });
}

Bounds Renderer::shadowFocus(const Camera& cam) const {
    // The camera's view between the nearest and farthest receiver, cut down to the receivers' box.
    float near = cam.farClip(), far = cam.nearClip();
    for (int i = 0; i < 8; ++i) {
        const Vec3 c((i & 1) ? receivers_.max.x : receivers_.min.x, (i & 2) ? receivers_.max.y : receivers_.min.y,
                     (i & 4) ? receivers_.max.z : receivers_.min.z);
        const float d = cam.worldToCamera(c).z;
        near = std::min(near, d);
        far = std::max(far, d);
    }
    near = std::clamp(near, cam.nearClip(), cam.farClip());
    far = std::clamp(far, near, cam.farClip());
    Bounds view;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = cam.viewportToWorld(Vec3((i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? far : near));
        if (i == 0) view = Bounds{p, p};
        view.encapsulate(p);
    }
    Bounds focus{glm::max(view.min, receivers_.min), glm::min(view.max, receivers_.max)};
    if (focus.min.x > focus.max.x || focus.min.y > focus.max.y || focus.min.z > focus.max.z) return receivers_;
    return focus;
}

bool Renderer::casterBounds(const Camera& cam, Bounds& out) const {
    bool any = false;
    for (const MeshVisual* v : visuals_.items()) {
        if (!v->castShadows_ || !v->mesh_ || !drawable(v, cam)) continue;
        const Bounds world = v->mesh_->bounds().transformed(v->transform().localToWorld());
        if (!any) out = world;
        out.encapsulate(world);
        any = true;
    }
    return any;
}

bool Renderer::renderShadows(const Camera& cam) {
    if (!shadowsEnabled_ || !frameLights_.shadow || !hasReceivers_ || !depthProgram_.ready()) return false;
    Bounds casters;
    if (!casterBounds(cam, casters)) return false;
    shadowMatrix_ = ShadowMap::fit(frameLights_.dir[0], shadowFocus(cam), casters, shadow_.size());
    shadow_.bindForDrawing();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Back faces into the map: lit surfaces then never shadow themselves.
    glCullFace(GL_FRONT);
    depthProgram_.use();
    const auto& u = depthProgram_.uniforms();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    for (const MeshVisual* v : visuals_.items()) {
        if (!v->castShadows_ || !v->mesh_ || !drawable(v, cam)) continue;
        const Mat4& model = v->transform().localToWorld();
        if (!insideFrustum(shadowMatrix_, v->mesh_->bounds().transformed(model))) continue;
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        v->mesh_->bind();
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        drawCaster(*v);
    }
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    return true;
}

void Renderer::drawCaster(const MeshVisual& v) {
    const Mesh& mesh = *v.mesh_;
    const int slots = std::min(std::max(1, v.materialCount()), mesh.submeshCount());
    // Depth needs no materials: the opaque slots go in one call while they follow each other.
    uint32_t first = 0, end = 0;
    auto flush = [&] {
        if (end > first) {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
            ++stats_.drawCalls;
        }
        first = end = 0;
    };
    for (int s = 0; s < slots; ++s) {
        const Material* m = v.materialAt(s);
        const Mesh::Submesh& sub = mesh.submeshes()[static_cast<size_t>(s)];
        if ((m && m->transparent()) || (end > first && sub.first != end)) flush();
        if (m && m->transparent()) continue;
        if (end == first) first = end = sub.first;
        end += sub.count;
    }
    flush();
}

void Renderer::setShadowUniforms(bool on) {
    const auto& u = program_.uniforms();
    shadow_.bindTexture(kShadowUnit);
    glUniform1i(u.shadowOn, on ? 1 : 0);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform1f(u.shadowStrength, frameLights_.shadowStrength);
    const float texel = 1.0f / static_cast<float>(shadow_.size());
    glUniform2f(u.shadowTexel, texel, texel);
}

void Renderer::drawItems(const std::vector<DrawItem>& items) {
    const auto& u = program_.uniforms();
    const Mesh* boundMesh = nullptr;
    const Material* boundMaterial = nullptr;
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const DrawItem& it : items) {
        if (it.mesh != boundMesh) {
            it.mesh->bind();
            boundMesh = it.mesh;
        }
        if (it.material != boundMaterial) {
            const Texture* tex = it.material->mainTexture() ? it.material->mainTexture().get() : Texture::white().get();
            tex->bind(0);
            glUniform1i(u.unlit, it.material->unlit() ? 1 : 0);
            boundMaterial = it.material;
        }
        const Mat4& model = it.visual->transform().localToWorld();
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        const bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
        if (flip != mirrored) {
            glFrontFace(flip ? GL_CCW : GL_CW);
            mirrored = flip;
        }
        glUniform1i(u.receive, it.visual->receiveShadows_ ? 1 : 0);
        const PropertyBlock* block = it.visual->blockAt(it.slot);
        const Color c = resolveColor(block, *it.material, prop::kColor);
        const Color t = resolveColor(block, *it.material, prop::kTint);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(u.color, c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
        glUniform1f(u.desaturation, resolveFloat(block, *it.material, prop::kDesaturation));
        const Mesh::Submesh& sub = it.mesh->submeshes()[static_cast<size_t>(it.slot)];
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(sub.first), static_cast<GLsizei>(sub.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(sub.count / 3);
    }
    glFrontFace(GL_CW);
}

void Renderer::gatherDynamic(const Camera& cam) {
    dynVerts_.clear();
    dynDraws_.clear();
    const Quat rot = cam.transform().rotation();
    const Vec3 forward = cam.transform().forward();
    const Texture* white = Texture::white().get();
    auto add = [this](size_t first, const Texture* tex, bool lit, bool cull, bool offset) {
        const size_t n = dynVerts_.size() - first;
        if (n) dynDraws_.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(n), tex, lit, cull, offset});
    };
    for (const Trail* t : trails_.items()) {
        if (!drawable(t, cam)) continue;
        const size_t first = dynVerts_.size();
        t->appendGeometry(dynVerts_, forward);
        add(first, white, false, false, true);
    }
    for (const Particles* p : particles_.items()) {
        if (!drawable(p, cam)) continue;
        const size_t first = dynVerts_.size();
        p->appendGeometry(dynVerts_, rot);
        const bool cubes = p->settings().look == ParticleLook::Cube;
        add(first, white, cubes, cubes, false);
    }
    for (const SpriteVisual* s : sprites_.items()) {
        if (!drawable(s, cam)) continue;
        const size_t first = dynVerts_.size();
        s->appendGeometry(dynVerts_);
        add(first, s->sprite() ? s->sprite()->texture.get() : white, false, false, false);
    }
}

void Renderer::uploadDynamic() {
    if (!GpuContext::owns(dynGeneration_)) {
        glGenVertexArrays(1, &dynVao_);
        glGenBuffers(1, &dynVbo_);
        dynGeneration_ = GpuContext::generation();
        dynCapacity_ = 0;
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, rgba)));
    }
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    const size_t bytes = dynVerts_.size() * sizeof(Mesh::Vertex);
    if (bytes > dynCapacity_) {
        dynCapacity_ = std::max<size_t>(bytes * 3 / 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), dynVerts_.data());
}

void Renderer::drawDynamic() {
    if (dynDraws_.empty()) return;
    uploadDynamic();
    const auto& u = program_.uniforms();
    const Mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    glUniform4f(u.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(u.desaturation, 0.0f);
    glUniform1i(u.receive, 1);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glFrontFace(GL_CW);
    for (const DynamicDraw& d : dynDraws_) {
        d.texture->bind(0);
        glUniform1i(u.unlit, d.lit ? 0 : 1);
        if (d.cull) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
        if (d.offset) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        if (d.offset) glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(d.count / 3);
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
