// A picture in the interface atlas: where it is, its pixel size and its nine-slice border.
// Cheap to copy; stays valid for the process.
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiAtlas.h"

namespace engine::ui {

struct SpriteFrame {
    std::string name;
    AtlasRegion region;
    Vec2 pixelSize{0.0f};
    Vec4 border{0.0f};  // pixels: left, bottom, right, top
};

class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(const SpriteFrame* frame) : frame_(frame) {}
    // Sprites::get(name): empty, with one warning, for a name nobody knows.
    static Sprite named(const std::string& name);

    explicit operator bool() const { return frame_ != nullptr; }
    const SpriteFrame* frame() const { return frame_; }
    std::string name() const { return frame_ ? frame_->name : std::string(); }
    Vec2 pixelSize() const { return frame_ ? frame_->pixelSize : Vec2(0.0f); }
    Vec4 border() const { return frame_ ? frame_->border : Vec4(0.0f); }
    bool hasBorder() const { return frame_ && frame_->border != Vec4(0.0f); }
    bool operator==(const Sprite&) const = default;

  private:
    const SpriteFrame* frame_ = nullptr;
};

}  // namespace engine::ui
