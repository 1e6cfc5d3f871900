// One floating text: drifts along its direction, grows toward its scale and is gone after its lifetime.
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

class PopupTextObject : public engine::Component {
  public:
    // Movement per second, in the canvas's world units.
    engine::Vec3 direction{0.0f};
    engine::Color color{1, 1, 1, 1};
    float lifetime = 1;
    engine::Vec3 newScale{1.0f};
    engine::Handle<engine::ui::UiText> textField;
    engine::Handle<engine::ui::UiRect> rect;

    void onCreated() override;
    void onFrame() override;
    void Setup(engine::Vec2 screenPos, const std::string& text, float lifetime, engine::Vec3 movement,
               engine::Vec3 defaultScale, engine::Vec3 scale, engine::Color color);
};
