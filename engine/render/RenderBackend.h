// What the renderer asks of a graphics device. The renderer keeps every list, sort, cull and shadow
// fit itself and hands each frame over in passes; a backend only draws them (and reads pixels back).
// The GL backend draws into the current context; the null one, used headless, draws nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class Material;
class MeshVisual;
class RenderTarget;
class ShadowMap;
class Texture;

struct RenderStats {
    int cameras = 0;
    int visuals = 0;
    int drawCalls = 0;
    int triangles = 0;
};

struct FrameLights {
    int count = 0;
    Vec3 dir[ShaderProgram::kMaxLights];
    Vec3 color[ShaderProgram::kMaxLights];
    Vec3 sky{0.0f};
    Vec3 ground{0.0f};
    bool shadow = false;
    float shadowStrength = 0.0f;
};

// One material slot of a mesh visual.
struct DrawItem {
    const MeshVisual* visual;
    const Mesh* mesh;
    const Material* material;
    int slot;
    float distance;
    float nearDepth;  // along the view, of the bounds' nearest corner
};

// A run of the frame's trail, particle and sprite triangles.
struct DynamicDraw {
    uint32_t first;
    uint32_t count;
    const Texture* texture;
    bool lit;
    bool cull;
    bool offset;
};

// One camera's share of a frame, in drawing order: opaque, see-through, then dynamic geometry.
struct CameraPass {
    const Camera& camera;
    const Mat4& viewProj;
    bool shadows;
    const Mat4& shadowMatrix;
    const std::vector<DrawItem>& opaque;
    const std::vector<DrawItem>& transparent;
    const std::vector<Mesh::Vertex>& dynamicVertices;
    const std::vector<DynamicDraw>& dynamicDraws;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual bool isNull() const = 0;

    // False when no frame can be drawn now: the renderer then skips the frame's work altogether.
    virtual bool canDraw() = 0;
    virtual bool canDrawShadows() = 0;
    // clearScreen: the screen is cleared to background first (no camera clears it).
    virtual void beginFrame(const FrameLights& lights, const Color& background, bool clearScreen) = 0;
    // Fills the shadow map with the casters' depth as the light sees it.
    virtual void drawShadowMap(ShadowMap& map, const Mat4& matrix,
                               const std::vector<const MeshVisual*>& casters, RenderStats& stats) = 0;
    virtual void drawCamera(const CameraPass& pass, ShadowMap& map, RenderStats& stats) = 0;
    // Leaves the screen's framebuffer bound with its full viewport for later Render hooks.
    virtual void endFrame() = 0;

    // RGB8 of the screen's pixels in the rectangle (already inside the screen).
    virtual Image readScreen(int x, int y, int width, int height) = 0;
    // RGBA8 of a render target.
    virtual Image readTarget(const RenderTarget& target) = 0;
    // Frees the device objects; call before the context goes away.
    virtual void release() = 0;
};

}  // namespace engine
