// Slides an interface panel on or off screen by its own height (or width), always by the same side.
#pragma once
#include "core/qvlib/QvTween.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

class Transitionable2DUI : public engine::Component {
  public:
    // How far past its own size the panel waits off screen.
    static constexpr float kOffScreenFactor = 1.1f;

    bool _uiVisible = false;
    engine::Handle<engine::ui::UiRect> _transform;
    // Slides vertically; otherwise horizontally.
    bool top = true;
    // Slides out the opposite side.
    bool invert = false;
    // Overshooting eases.
    bool postInertia = true;
    float duration = 0.5f;
    // Leaves the panel's other tweens running when it slides.
    bool ignoreAnimation = false;
    QvLib::QvTween::EaseType _easeInType = QvLib::QvTween::EaseType::EaseInBack;
    QvLib::QvTween::EaseType _easeOutType = QvLib::QvTween::EaseType::EaseOutBack;

    void onCreated() override;

    // Nothing while shown; else slides in from off screen.
    void TransitionIn(float delay = 0, bool instantly = false);
    // Always runs, from wherever the panel is; the panel is deactivated when the slide ends.
    void TransitionOut(float delay = 0, bool instantly = false);
    engine::Vec2 OffScreenPosition();

  private:
    void setUp();
    void slide(engine::Vec2 to, QvLib::QvTween::EaseType ease, float delay, bool instantly, bool setActive);
};
