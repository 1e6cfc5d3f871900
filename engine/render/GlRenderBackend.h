// The OpenGL 3.3 device: the forward and depth programs, the dynamic vertex buffer, and the draws of
// each pass with as few state changes as the renderer's order allows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
class Texture;
}

namespace engine {

class GlRenderBackend : public RenderBackend {
  public:
    GlRenderBackend() = default;
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool isNull() const override { return false; }
    bool canDraw() override;
    bool canDrawShadows() override { return depthProgram_.ready(); }
    void beginFrame(const FrameLights& lights, const Color& background, bool clearScreen) override;
    void drawShadowMap(ShadowMap& map, const Mat4& matrix, const std::vector<const MeshVisual*>& casters,
                       RenderStats& stats) override;
    void drawCamera(const CameraPass& pass, ShadowMap& map, RenderStats& stats) override;
    void endFrame() override;
    Image readScreen(int x, int y, int width, int height) override;
    Image readTarget(const RenderTarget& target) override;
    void release() override;

  private:
    void drawCaster(const MeshVisual& v, RenderStats& stats);
    ShaderProgram& programFor(const Texture* texture);
    // Makes p the current program (when it is not already) and answers its uniforms.
    const ShaderProgram::Uniforms& useProgram(ShaderProgram& p);
    void setShadowUniforms(const ShaderProgram::Uniforms& u, const ShadowMap& map, bool on, const Mat4& matrix);
    void drawItems(const std::vector<DrawItem>& items, RenderStats& stats);
    void drawDynamic(const std::vector<Mesh::Vertex>& vertices, const std::vector<DynamicDraw>& draws,
                     RenderStats& stats);
    void uploadDynamic(const std::vector<Mesh::Vertex>& vertices);

    ShaderProgram program_{ShaderProgram::Kind::Forward};
    ShaderProgram texturedProgram_{ShaderProgram::Kind::Textured};
    ShaderProgram depthProgram_{ShaderProgram::Kind::Depth};
    ShaderProgram* bound_ = nullptr;
    float shadowStrength_ = 0.0f;
    unsigned dynVao_ = 0;
    unsigned dynVbo_ = 0;
    size_t dynCapacity_ = 0;
    uint32_t dynGeneration_ = 0;
};

}  // namespace engine
