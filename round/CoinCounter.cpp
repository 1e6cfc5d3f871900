#include "round/CoinCounter.h"

#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "round/CollectableObject.h"
#include "traffic/VehicleManager.h"
#include "wardrobe/CustomizationPanel.h"

using engine::Vec2;
using engine::Vec3;

CoinCounter& CoinCounter::Build(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject& o = world.create("CoinCounter", &canvas);
    o.add<engine::ui::UiRect>().place(Vec2(1.0f, 1.0f), Vec2(-230.0f, -90.0f), Vec2(400.0f, 110.0f));
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(76);
    t.setColor(engine::Color{1.0f, 0.9f, 0.3f, 1.0f});
    t.setAlignment(engine::ui::UiAlign::MiddleRight);
    t.setRich(true);
    t.setCatchesTaps(false);
    auto& counter = o.add<CoinCounter>();
    counter.textField = t;
    counter.counterBlipSFX = QvLib::SFXGroup::Load("Audio/Groups/CoinTink");
    counter.hundredCoinsSFX = QvLib::SFXGroup::Load("Audio/Groups/ScoreDing");
    return counter;
}

void CoinCounter::onEnabled() {
    CustomizationPanel::onCoinCollectDelegate.add(this, &CoinCounter::OnCoinValueChange);
    CustomizationPanel::onCoinRemoveDelegate.add(this, &CoinCounter::OnCoinRemoveStart);
    _localCoinAmount = _targetCoinAmount = CustomizationPanel::localPlayerData();
    Show();
}

void CoinCounter::onDisabled() {
    CustomizationPanel::onCoinCollectDelegate.remove(this, &CoinCounter::OnCoinValueChange);
    CustomizationPanel::onCoinRemoveDelegate.remove(this, &CoinCounter::OnCoinRemoveStart);
    CollectableObject::coinTarget.reset();
}

void CoinCounter::Show() {
    if (engine::ui::UiText* t = textField.get()) t->setText(std::to_string(_localCoinAmount) + kSuffix);
}

void CoinCounter::Step(int target) {
    _targetCoinAmount = target;
    const int g = target - _localCoinAmount;
    const int step = g == 0 ? 0 : (g >= 2 || g <= -2) ? g / 2 : g;
    const int old = _localCoinAmount;
    _localCoinAmount += step;
    if (old < 100 && _localCoinAmount >= 100) {
        if (hundredCoinsSFX) hundredCoinsSFX->Play();
    } else if (_localCoinAmount > target && _localCoinAmount % 5 == 0 && counterBlipSFX) {
        counterBlipSFX->Play();
    }
    Show();
}

void CoinCounter::OnCoinValueChange(int newAmount, int) { Step(newAmount); }

void CoinCounter::OnCoinRemoveStart(int newAmount, int) { Step(newAmount); }

void CoinCounter::onFrame() {
    // The wallet's first load can change the total without an event.
    if (_localCoinAmount == _targetCoinAmount && _targetCoinAmount != CustomizationPanel::localPlayerData())
        _targetCoinAmount = CustomizationPanel::localPlayerData();
    if (_localCoinAmount != _targetCoinAmount) Step(_targetCoinAmount);
    const engine::Camera* cam = engine::Camera::main();
    auto* rect = object().get<engine::ui::UiRect>();
    if (!cam || !rect) return;
    const auto corners = rect->worldCorners();
    const Vec3 centre = 0.5f * (corners[0] + corners[2]);
    const Vec3 camPos = cam->transform().position();
    const float depth = camPos.y - VehicleManager::kGroundMarkerHeight;
    CollectableObject::coinTarget = cam->screenToWorld(centre.x, centre.y, depth);
}
