// An in-round world-space text that glides toward one of the five screen anchors; the interface shell
// ticks it.
#pragma once
#include <string>

#include "core/CentralUILocators.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiText.h"

class TransitionableUI : public engine::Component {
  public:
    engine::Handle<CentralUILocators> _locators;
    CentralUILocators::MainUILocator _target = CentralUILocators::MainUILocator::Center;
    // May be absent: the text operations then do nothing.
    engine::Handle<engine::ui::UiText> text;
    // Fraction of the way covered per second of game time.
    float transitionSpeed = 4;

    void onCreated() override;

    void OnUpdate();
    void SetPosition(CentralUILocators::MainUILocator locator);
    void SetTarget(CentralUILocators::MainUILocator locator) { _target = locator; }
    void SetActive(bool active);
    void SetText(const std::string& str);
    // White without a text.
    engine::Color GetColor() const;
    void SetColor(const engine::Color& color);

  private:
    engine::SceneObject* anchor(CentralUILocators::MainUILocator locator) const;
};
