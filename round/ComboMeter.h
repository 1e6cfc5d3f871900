// A pop-up text over the round (the wallet's total when coins come in): it grows in leaning to one
// side, the next one leans to the other, flashes when warned before it goes, and shrinks away after a
// few seconds unless it is kept on screen.
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine::ui {
class UiText;
}

class ComboMeter : public engine::Component {
  public:
    static constexpr float kScaleSeconds = 0.15f;
    static constexpr float kLeanMin = 2.0f;
    static constexpr float kLeanMax = 6.5f;
    // How far a pop-up of the starting state sits further up the screen, in canvas units.
    static constexpr float kStartingLift = 60.0f;

    bool ENABLED = true;
    engine::Handle<engine::ui::UiText> _text;
    std::string _content;
    engine::Vec2 _originalPos{0.0f};
    float _timer = 0.0f;
    float _comboDuration = 3.0f;
    bool _warnUser = false;
    bool _flash = false;
    float _flashTimer = 0.0f;
    float _originalScale = 1.0f;
    bool _showPermanently = false;
    bool _showing = false;
    float _sideMultiplierSign = 1.0f;
    engine::Color _defaultColour{1.0f, 1.0f, 1.0f, 1.0f};
    // Hide at once instead of shrinking.
    bool skipExitTransition = false;
    // Degrees about the screen's normal.
    float _lean = 0.0f;

    // A hidden pop-up text under parent, centred on pos from the anchor.
    static ComboMeter& Build(engine::World& world, engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size, int fontSize, const engine::Color& colour);

    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

    void ShowText(const std::string& content, bool permanent);
    void Reset();
    void HideTimer() { _content.clear(); }
    bool Showing() const { return _showing; }
    float Lean() const { return _lean; }

  private:
    void Flash(float dt);
    void Hide();
};
