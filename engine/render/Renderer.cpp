/*
 * Components enlist themselves here, and once per frame the Render hook turns those lists into
 * passes for the backend. render() sorts the cameras and gathers the lights; then, for each
 * camera, drawCamera() culls and sorts the meshes, fits and fills the shadow map, builds the
 * dynamic triangles and hands over a CameraPass. The working lists are members reused from camera
 * to camera, so their contents hold only for the camera being drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/NullRenderBackend.h"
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

Vec3 rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// Sphere against the six clip planes of a view-projection matrix.
bool insideFrustum(const Mat4& vp, const Bounds& b) {
    const Vec3 c = b.center();
    const float r = glm::length(b.extents());
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            // Each clip plane is the matrix's fourth row plus or minus row i; the matrix is
            // indexed column first, hence vp[k][3].
            Vec4 plane;
            for (int k = 0; k < 4; ++k) plane[k] = vp[k][3] + sign * vp[k][i];
            const float len = glm::length(Vec3(plane));
            // The plane is not normalised, so the radius is scaled by its length instead. The test
            // errs towards keeping: a sphere just beyond a frustum corner can pass.
            if (glm::dot(Vec3(plane), c) + plane.w < -r * len) return false;
        }
    return true;
}

template <class T>
bool drawable(const T* c, const Camera& cam) {
    return c->alive() && c->running() && cam.drawsLayer(c->object().layer());
}

}  // namespace

// The backend is chosen once, here, so a GL context that appears later does not replace the null
// backend.
Renderer::Renderer(World& world)
    : world_(world),
      backend_(GpuContext::available() ? std::unique_ptr<RenderBackend>(std::make_unique<GlRenderBackend>())
                                       : std::make_unique<NullRenderBackend>()) {
    // Screen capture is open from the end of render() until the Present hook closes it.
    renderHook_ = world.addHook(FramePhase::Render, [this] { render(); });
    presentHook_ = world.addHook(FramePhase::Present, [] { Screen::setCaptureOpen(false); });
}

Renderer::~Renderer() {
    // The render hook captures this, so it must go before the renderer does.
    world_.removeHook(renderHook_);
    world_.removeHook(presentHook_);
    Screen::setCaptureOpen(false);
    releaseGpu();
}

Renderer* Renderer::find() { return World::exists() ? World::current().findSystem<Renderer>() : nullptr; }
Renderer& Renderer::get() { return World::current().system<Renderer>(); }

RenderBackend& Renderer::currentBackend() {
    // Stands in when there is no world or no renderer, so callers get a usable backend either way.
    static NullRenderBackend none;
    Renderer* r = find();
    return r ? r->backend() : none;
}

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

// One pass settles the usual case of at most one main camera; the scene search runs only when
// several compete.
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
    backend_->release();
    shadow_.release();
}

// Ambient lights add up into the sky colour; other lights fill the array in list order, and those
// beyond kMaxLights are left out.
FrameLights Renderer::gatherLights() const {
    FrameLights s;
    Vec3 ambientSum(0.0f);
    bool anyAmbient = false;
    for (const Light* l : lights_.items()) {
        if (!l->alive() || !l->running()) continue;
        const Vec3 c = rgb(l->color()) * l->intensity();
        if (l->type() == LightType::Ambient) {
            ambientSum += c;
            anyAmbient = true;
        } else if (s.count < ShaderProgram::kMaxLights) {
            // Only the first directional entry decides about shadows, because renderShadows() fits
            // the map to dir[0].
            if (s.count == 0) {
                s.shadow = l->shadows() && l->shadowStrength() > 0.0f;
                s.shadowStrength = math::clamp01(l->shadowStrength());
            }
            s.dir[s.count] = math::normalized(l->direction());
            s.color[s.count++] = c;
        }
    }
    // The default sun needs an empty list. A scene with just an ambient light, or with lights that
    // are listed but not running, gets no sun.
    if (lights_.items().empty()) {
        s.dir[0] = kDefaultSunDir;
        s.color[0] = kDefaultSunColor;
        s.count = 1;
        s.shadow = true;
        s.shadowStrength = kDefaultShadowStrength;
    }
    // Ambient lights replace the renderer's own ambient colour rather than add to it.
    s.sky = anyAmbient ? ambientSum : rgb(ambient_);
    s.ground = s.sky * kGroundShare;
    return s;
}

// Puts the lowest depth first and keeps list order among equals. screenNeedsClear() and the draw
// loop both rely on this order.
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
    // Reset before the canDraw() test, so a skipped frame reports zeros rather than the previous
    // frame's numbers.
    stats_ = FrameStats{};
    if (backend_->canDraw()) {
        // Must come before screenNeedsClear(), which reads the sorted list.
        sortCameras();
        frameLights_ = gatherLights();
        backend_->beginFrame(frameLights_, background_, screenNeedsClear());
        for (const Camera* cam : frameCameras_) drawCamera(*cam);
        backend_->endFrame();
    }
    // Opened even when nothing was drawn, so capture also works headless.
    Screen::setCaptureOpen(true);
}

// The first camera drawing to the screen decides, since a clear by a later one would come after
// that camera's picture. With only off-screen cameras the screen still needs clearing.
bool Renderer::screenNeedsClear() const {
    for (const Camera* c : frameCameras_)
        if (!c->target()) return c->clearFlags() != ClearFlags::Color;
    return true;
}

void Renderer::drawCamera(const Camera& cam) {
    const Mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
    // This also collects the receivers' box that renderShadows() fits to, so it has to run first.
    gatherVisuals(cam, viewProj);
    const bool shadows = renderShadows(cam);
    gatherDynamic(cam);
    ++stats_.cameras;
    // The pass holds references to this function's locals and to the reused lists, so a backend
    // must not keep it beyond the call.
    const CameraPass pass{cam,      viewProj,     shadows,   shadowMatrix_,
                          opaque_,  transparent_, dynVerts_, dynDraws_};
    backend_->drawCamera(pass, shadow_, stats_);
}

// world is meaningful only when this returns true; without a mesh it is not written at all.
bool Renderer::selects(const MeshVisual& v, const Camera& cam, const Mat4& viewProj, Bounds& world) const {
    if (!v.mesh_ || !drawable(&v, cam)) return false;
    world = v.mesh_->bounds().transformed(v.transform().localToWorld());
    return insideFrustum(viewProj, world);
}

// Makes the same choice as a drawn frame but leaves the frame's lists and counters alone.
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
            // The first box seeds the union; otherwise whatever receivers_ held for the previous
            // camera would stay in it.
            if (!hasReceivers_) receivers_ = world;
            receivers_.encapsulate(world);
            hasReceivers_ = true;
        }
        const Vec3 half = (world.max - world.min) * 0.5f;
        // Depth of the centre less the box's half extent along the view. For a camera at y = 20
        // looking straight down at a unit box centred at y = 0.5, that is 19.5 - 0.5 = 19.
        const float nearDepth = glm::dot(world.center() - eye, ahead) - glm::dot(half, glm::abs(ahead));
        // A visual without materials still draws slot 0 with the fallback. Three materials on two
        // submeshes draw two slots; one material on two submeshes draws only the first.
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
        // The ties are broken by serial, id and slot rather than by address, as std::sort does not
        // keep equal items in order and the picture could otherwise differ between runs.
        if (a.material != b.material) return a.material->serial() < b.material->serial();
        if (a.visual != b.visual) return a.visual->id() < b.visual->id();
        return a.slot < b.slot;
    });
    // Farthest first, so nearer see-through surfaces blend over those behind them.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.visual != b.visual) return a.visual->id() < b.visual->id();
        return a.slot < b.slot;
    });
}

// A smaller focus spends the shadow map's pixels on what this camera can see.
Bounds Renderer::shadowFocus(const Camera& cam) const {
    // The camera's view between the nearest and farthest receiver, cut down to the receivers' box.
    float near = cam.farClip(), far = cam.nearClip();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: i = 5 takes max x, min y and max z.
        const Vec3 c((i & 1) ? receivers_.max.x : receivers_.min.x, (i & 2) ? receivers_.max.y : receivers_.min.y,
                     (i & 4) ? receivers_.max.z : receivers_.min.z);
        const float d = cam.worldToCamera(c).z;
        near = std::min(near, d);
        far = std::max(far, d);
    }
    near = std::clamp(near, cam.nearClip(), cam.farClip());
    // near is the lower limit here, so the range cannot turn inside out when the receivers lie
    // outside the clip planes.
    far = std::clamp(far, near, cam.farClip());
    Bounds view;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = cam.viewportToWorld(Vec3((i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? far : near));
        // Starts from a real corner, so the box does not take in the default bounds.
        if (i == 0) view = Bounds{p, p};
        view.encapsulate(p);
    }
    Bounds focus{glm::max(view.min, receivers_.min), glm::min(view.max, receivers_.max)};
    // The two boxes may miss each other, as each is only an axis-aligned wrap; the whole
    // receivers' box is then used.
    if (focus.min.x > focus.max.x || focus.min.y > focus.max.y || focus.min.z > focus.max.z) return receivers_;
    return focus;
}

// Casters are not tested against the camera's frustum, because an object outside the picture can
// still throw a shadow into it.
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

// Returns false before touching the map when shadows are off, nothing receives or casts them, or
// the backend cannot draw them. There is one map for the cameras to share, so it is refilled for
// each just before that camera is drawn.
bool Renderer::renderShadows(const Camera& cam) {
    if (!shadowsEnabled_ || !frameLights_.shadow || !hasReceivers_ || !backend_->canDrawShadows()) return false;
    Bounds casters;
    if (!casterBounds(cam, casters)) return false;
    shadowMatrix_ = ShadowMap::fit(frameLights_.dir[0], shadowFocus(cam), casters, shadow_.size());
    casters_.clear();
    for (const MeshVisual* v : visuals_.items()) {
        if (!v->castShadows_ || !v->mesh_ || !drawable(v, cam)) continue;
        // This cull uses the light's matrix, so only casters that reach the fitted map are drawn.
        if (insideFrustum(shadowMatrix_, v->mesh_->bounds().transformed(v->transform().localToWorld())))
            casters_.push_back(v);
    }
    backend_->drawShadowMap(shadow_, shadowMatrix_, casters_, stats_);
    return true;
}

// Trails come first, then particles, then sprites, each in list order. They get no frustum cull
// and no distance sort.
void Renderer::gatherDynamic(const Camera& cam) {
    dynVerts_.clear();
    dynDraws_.clear();
    const Quat rot = cam.transform().rotation();
    const Vec3 forward = cam.transform().forward();
    const Texture* white = Texture::white().get();
    auto add = [this](size_t first, const Texture* tex, bool lit, bool cull, bool offset) {
        const size_t n = dynVerts_.size() - first;
        // The run's length is what the vertex list grew by, so a component that added nothing
        // costs no draw call.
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
        // Cubes are closed solids with true normals, so they are lit and culled; billboards are
        // neither.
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

}  // namespace engine
