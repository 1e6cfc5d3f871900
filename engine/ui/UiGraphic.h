// Base of everything an interface draws (image, raw image, text): colour, material tint and whether it
// catches taps. Subclasses emit their geometry in the element's local units.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEdits.h"

namespace engine::ui {

class UiDrawList;
class UiRect;
class UiSelectable;

struct UiDrawContext {
    UiDrawList& list;
    float alpha = 1.0f;          // the groups' product
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit, for sharp text
};

class UiGraphic : public Component {
  public:
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // The material's "_Tint", multiplied in.
    const Color& materialTint() const { return materialTint_; }
    void setMaterialTint(const Color& c) { materialTint_ = c; }
    bool catchesTaps() const { return catchesTaps_; }
    void setCatchesTaps(bool on) { UiEdits::set(catchesTaps_, on); }

    UiRect& rect();
    void onCreated() override;

    // Colour x material tint x the pressed/disabled feedback of a selectable that targets it x alpha.
    Color drawColor(float alpha) const { return drawColor(alpha, color_); }
    // The same with another base colour (a rich-text span's own).
    Color drawColor(float alpha, const Color& base) const;
    virtual void populate(UiDrawContext& ctx) = 0;

    // The selectable whose state tints this graphic (set by the selectable).
    void setFeedbackSource(UiSelectable* s);
    UiSelectable* feedbackSource() const;

  protected:
    UiGraphic() = default;
    UiGraphic(const UiGraphic&) = default;

  private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    Color materialTint_{1.0f, 1.0f, 1.0f, 1.0f};
    bool catchesTaps_ = true;
    Handle<UiSelectable> feedback_;
};

}  // namespace engine::ui
