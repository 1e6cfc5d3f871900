// Draws a GL texture or a render target's picture in its rect, through a uv rectangle.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/ui/UiGraphic.h"

namespace engine::ui {

class UiRawImage : public UiGraphic {
  public:
    // A GL texture name; 0 draws plain colour.
    uint32_t texture() const;
    void setTexture(uint32_t glTexture, bool straightAlpha = true);
    // For render targets, whose texture may be remade: asked on every draw.
    void setTextureSource(std::function<uint32_t()> source, bool straightAlpha = true);
    // x, y, width, height in texture coordinates, origin lower-left.
    Vec4 uvRect() const { return uvRect_; }
    void setUvRect(const Vec4& r) { uvRect_ = r; }

    void populate(UiDrawContext& ctx) override;

  private:
    uint32_t texture_ = 0;
    std::function<uint32_t()> source_;
    bool straightAlpha_ = true;
    Vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
