// The device that draws nothing: used headless and in tests. Reading pixels gives what the cameras
// would clear to, so capture and render targets still answer.
#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
  public:
    bool isNull() const override { return true; }
    bool canDraw() override { return false; }
    bool canDrawShadows() override { return false; }
    void beginFrame(const FrameLights&, const Color&, bool) override {}
    void drawShadowMap(ShadowMap&, const Mat4&, const std::vector<const MeshVisual*>&,
                       RenderStats&) override {}
    void drawCamera(const CameraPass&, ShadowMap&, RenderStats&) override {}
    void endFrame() override {}
    // The rectangle filled with the main camera's clear colour.
    Image readScreen(int x, int y, int width, int height) override;
    // The clear colour of the first camera (lowest depth) drawing into it, or transparent black.
    Image readTarget(const RenderTarget& target) override;
    void release() override {}
};

}  // namespace engine
