// Draws a sprite in its rect: stretched, nine-sliced (corners keep their size) or filled (a bar or a
// radial clock wipe by amount 0..1). Catches taps by default.
#pragma once
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine::ui {

enum class UiImageKind { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills use Left/Right, vertical ones Bottom/Top; a radial fill starts at any of the four.
enum class UiFillOrigin { Bottom, Right, Top, Left };

class UiImage : public UiGraphic {
  public:
    Sprite sprite() const { return sprite_; }
    void setSprite(Sprite s) { sprite_ = s; }
    void setSprite(const std::string& name);

    UiImageKind kind() const { return kind_; }
    void setKind(UiImageKind k) { kind_ = k; }
    UiFillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(UiFillMethod m) { fillMethod_ = m; }
    UiFillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(UiFillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    // Slice borders in canvas units = sprite border pixels x this.
    float borderScale() const { return borderScale_; }
    void setBorderScale(float s) { borderScale_ = s; }

    // The sprite's pixel size as the rect size.
    void setNativeSize();

    void populate(UiDrawContext& ctx) override;

  private:
    Sprite shownSprite() const;
    void simple(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c);
    void sliced(UiDrawContext& ctx, const SpriteFrame& f, Vec2 lo, Vec2 hi, const Color& c);
    void filled(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c);
    void radial(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c);

    Sprite sprite_;
    UiImageKind kind_ = UiImageKind::Simple;
    UiFillMethod fillMethod_ = UiFillMethod::Radial360;
    UiFillOrigin fillOrigin_ = UiFillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float borderScale_ = 1.0f;
};

}  // namespace engine::ui
