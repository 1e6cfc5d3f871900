// One pooled picture of a car's indicator bubble on the gameplay canvas: a round frame with a pointer
// under it and the mood picture inside. It pulses (grows, then eases back) when it pops up or changes.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/Routine.h"

namespace engine::ui {
class UiImage;
class UiRect;
}  // namespace engine::ui

class IndicatorImage : public engine::Component {
  public:
    static constexpr const char* kTemplateName = "IndicatorImage";
    static constexpr float kShownAlpha = 0.7f;
    static constexpr float kPictureAlpha = 0.9f;
    // Canvas units of the frame's side.
    static constexpr float kSize = 110.0f;

    engine::Handle<engine::ui::UiImage> arrow;
    engine::Handle<engine::ui::UiImage> icon;
    engine::Handle<engine::ui::UiImage> profilePicture;
    engine::Handle<engine::ui::UiRect> rectTransform;
    bool _arrowIsVisible = true;
    bool _iconIsVisible = true;
    bool _triggeredPulse = false;
    engine::Vec3 _initialScale{1.0f};
    engine::Vec3 _awakeScale{1.0f};
    engine::Vec3 _targetScale{1.0f};
    // Where the picture sits when it shows a profile photo.
    engine::Vec3 overrideLocalPos{0.0f};
    engine::Vec3 overrideLocalScale{1.0f};

    // The template the pool copies: frame, pointer and picture, hidden.
    static engine::SceneObject& RegisterTemplate(engine::World& world);

    void onCreated() override;
    void onFrame() override;

    void Reset();
    void SetBaseScale(float s);
    float GetHeight() const;
    void SetColour(const engine::Color& colour, bool override_alpha);
    void SetPicture(const engine::ui::Sprite& picture);
    engine::ui::Sprite Picture() const;
    // The flag has no effect; kept for callers that pass it.
    void SetProfilePicture(const engine::ui::Sprite& photo, bool);
    void IconVisible(bool visible, bool forced);
    void ArrowVisible(bool visible, bool forced);
    void TriggerPulse(float timer, float scale);
    void ApplyOverrideImagePos(bool overridden);

  private:
    engine::Routine EndPulse(float timer);
};
