// Wiggles an interface element now and then (or only when triggered) to draw the eye to it.
#pragma once
#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

class JiggleImage : public engine::Component {
  public:
    JiggleImage();

    bool _jiggling = false;
    float _timer = 0;
    // Rest between wiggles.
    float jiggleTimeoutDuration = 2;
    float jiggleDuration = 2;
    // Degrees about z at a curve value of 1.
    float jiggleAngle = 45;
    engine::Handle<engine::ui::UiRect> itemToJiggle;
    // Over 0..1 of the wiggle; -1..1 swings the full angle either way.
    engine::Curve jiggleCurve;
    // Wiggles only after TriggerJiggle.
    bool triggerOnly = false;

    void onEnabled() override;
    void onFrame() override;
    void TriggerJiggle();
    void Reset();

  private:
    // How fast the element settles back upright between wiggles, per second.
    static constexpr float kSettleRate = 5;
};
