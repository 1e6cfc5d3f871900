// The in-round coin counter: the wallet's total with the coin sprite, counting toward the wallet by
// halving its distance every frame, with a blip as it counts down and a cheer on passing 100. It also
// tells collected coins where on the road to fly: the point under the counter.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine::ui {
class UiText;
}
namespace QvLib {
class SFXGroup;
}
class Transitionable2DUI;

class CoinCounter : public engine::Component {
  public:
    static constexpr const char* kSuffix = "<sprite=15 tint=1>";

    engine::Handle<engine::ui::UiText> textField;
    // The corner panel it slides in and out with.
    engine::Handle<Transitionable2DUI> panel;
    std::shared_ptr<const QvLib::SFXGroup> counterBlipSFX, hundredCoinsSFX;
    int _localCoinAmount = 0;
    int _targetCoinAmount = 0;

    // The counter on its panel in the top right corner of the given canvas object, shown at rest.
    static CoinCounter& Build(engine::World& world, engine::SceneObject& canvas);

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void OnCoinValueChange(int newAmount, int increment);
    void OnCoinRemoveStart(int newAmount, int increment);

  private:
    void Step(int target);
    void Show();
};
