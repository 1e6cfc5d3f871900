// The score text's pulse and colour: a short swell on every point, a tint that eases in and snaps back
// to the default at the pulse's half-way point, and the game-over colour at the end of a round.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class UIEffectHandler : public engine::Component {
  public:
    static constexpr float kColourRate = 10.0f;
    static constexpr float kGameOverColourRate = 2.0f;

    float defaultPulseDuration = 0.25f;
    float defaultPulseScale = 1.05f;
    engine::Color _defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _defaultGameOverColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _scale = 1.0f;
    float _duration = 0.25f;
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _triggerPulse = false;
    float _timer = 0.0f;
    engine::Handle<engine::ui::UiText> element;
    bool useGameOverColor = false;

    static UIEffectHandler* Instance();
    // On the scene's score effects, when there are any.
    static void TriggerPulse(const engine::Color& colour);
    static void ResetColour(bool instantly, bool gameOverVersion);

    void onCreated() override;
    void onFrame() override;
    void Pulse(const engine::Color& colour);
    void Pulse(const engine::Color& colour, float scale);
    void Reset(bool instantly, bool gameOverVersion);
    engine::Color GetCurrentDefaultColor() const { return useGameOverColor ? _defaultGameOverColor : _defaultColor; }
};
