// The world's forward renderer: keeps the running visuals, cameras and lights, and in the Render phase
// draws every enabled camera by depth: the first sun's shadow map, opaque batches sorted by material
// and mesh, then see-through surfaces far to near, trails, particles and sprites. Later Render hooks
// (interface canvases) find the screen's framebuffer bound with its full viewport. The drawing itself
// goes to a backend: GL when a context is current as the renderer is made, else the null one, which
// draws nothing and costs nothing; every component's state stays readable either way.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/World.h"

namespace engine {

class Camera;
class Light;
class Material;
class MeshVisual;
class Particles;
class SpriteVisual;
class Texture;
class Trail;

class Renderer : public WorldSystem {
public:
    using FrameStats = RenderStats;

    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;

    // The current world's renderer: find() if made, get() makes it.
    static Renderer* find();
    static Renderer& get();
    // The current world's renderer's backend; the null one when there is no renderer.
    static RenderBackend& currentBackend();
    RenderBackend& backend() { return *backend_; }

    // Components enlist while running.
    void enlist(MeshVisual& v);
    void delist(MeshVisual& v);
    void enlist(Camera& c);
    void delist(Camera& c);
    void enlist(Light& l);
    void delist(Light& l);
    void enlist(Trail& t);
    void delist(Trail& t);
    void enlist(Particles& p);
    void delist(Particles& p);
    void enlist(SpriteVisual& s);
    void delist(SpriteVisual& s);

    const std::vector<MeshVisual*>& meshVisuals() const { return visuals_.items(); }
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    Camera* mainCamera() const;

    // The screen's colour where no camera clears it.
    const Color& background() const { return background_; }
    void setBackground(const Color& c) { background_ = c; }
    // Sky light used while no ambient light is enabled (the ground side gets a darker share).
    const Color& ambient() const { return ambient_; }
    void setAmbient(const Color& c) { ambient_ = c; }

    // Shadows from the first directional light (on by default; the light can turn its own off).
    bool shadowsEnabled() const { return shadowsEnabled_; }
    void setShadowsEnabled(bool on) { shadowsEnabled_ = on; }
    ShadowMap& shadowMap() { return shadow_; }

    // The mesh visuals a camera draws this frame: running, on a layer in its mask, inside its view.
    void collectVisible(const Camera& cam, std::vector<const MeshVisual*>& out) const;

    // Draws every enabled camera; the Render hook calls it, then opens screen capture.
    void render();
    const FrameStats& lastFrame() const { return stats_; }
    // Frees the backend's device objects; call before the context goes away.
    void releaseGpu();

private:
    // The visual's world box when the camera draws it, else nothing.
    bool selects(const MeshVisual& v, const Camera& cam, const Mat4& viewProj, Bounds& world) const;
    FrameLights gatherLights() const;
    void sortCameras();
    // Whether the first camera drawing to the screen leaves its colour uncleared.
    bool screenNeedsClear() const;
    void drawCamera(const Camera& cam);
    void gatherVisuals(const Camera& cam, const Mat4& viewProj);
    // Fills the shadow map for this camera's view; false when nothing casts or there is no sun.
    bool renderShadows(const Camera& cam);
    Bounds shadowFocus(const Camera& cam) const;
    bool casterBounds(const Camera& cam, Bounds& out) const;
    void gatherDynamic(const Camera& cam);

    World& world_;
    int renderHook_ = 0;
    int presentHook_ = 0;
    RenderList<MeshVisual> visuals_;
    RenderList<Camera> cameras_;
    RenderList<Light> lights_;
    RenderList<Trail> trails_;
    RenderList<Particles> particles_;
    RenderList<SpriteVisual> sprites_;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    Color ambient_{0.42f, 0.44f, 0.5f, 1.0f};

    std::unique_ptr<RenderBackend> backend_;
    ShadowMap shadow_;
    bool shadowsEnabled_ = true;
    FrameLights frameLights_;
    Mat4 shadowMatrix_{1.0f};
    Bounds receivers_;
    bool hasReceivers_ = false;
    std::vector<Camera*> frameCameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<const MeshVisual*> casters_;
    std::vector<Mesh::Vertex> dynVerts_;
    std::vector<DynamicDraw> dynDraws_;
    FrameStats stats_;
};

}  // namespace engine
