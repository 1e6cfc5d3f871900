/*
 * Shows the wallet's total and lets the number run toward a new one instead of jumping. Wallet
 * events take the first step at once through Step, and onFrame takes the rest, one a frame, until
 * the shown and target amounts agree. onFrame also projects the counter's centre into the world
 * and publishes it in CollectableObject::coinTarget, a value shared by all coins.
 */
#include "round/CoinCounter.h"

#include <string>

#include "core/Transitionable2DUI.h"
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
    // The panel rests with its corner on the canvas's, so its slide goes straight up and off.
    engine::SceneObject& holder = world.create("CoinCounterPanel", &canvas);
    auto& frame = holder.add<engine::ui::UiRect>();
    // Anchors and pivot all sit at (1, 1), so a zero position puts the panel's top right corner on
    // the canvas's.
    frame.setAnchors(Vec2(1.0f), Vec2(1.0f));
    frame.setPivot(Vec2(1.0f));
    frame.setSizeDelta(Vec2(460.0f, 180.0f));
    frame.setAnchoredPos(Vec2(0.0f));
    auto& slide = holder.add<Transitionable2DUI>();
    slide.top = true;
    slide.duration = 0.4f;
    engine::SceneObject& o = world.create("CoinCounter", &holder);
    o.add<engine::ui::UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 110.0f));
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(76);
    t.setColor(engine::Color{1.0f, 0.9f, 0.3f, 1.0f});
    t.setAlignment(engine::ui::UiAlign::MiddleRight);
    t.setRich(true);
    t.setCatchesTaps(false);
    auto& counter = o.add<CoinCounter>();
    counter.textField = t;
    counter.panel = slide;
    counter.counterBlipSFX = QvLib::SFXGroup::Load("Audio/Groups/CoinTink");
    counter.hundredCoinsSFX = QvLib::SFXGroup::Load("Audio/Groups/ScoreDing");
    return counter;
}

void CoinCounter::onEnabled() {
    CustomizationPanel::onCoinCollectDelegate.add(this, &CoinCounter::OnCoinValueChange);
    CustomizationPanel::onCoinRemoveDelegate.add(this, &CoinCounter::OnCoinRemoveStart);
    // Both amounts start at the wallet's total, so enabling the counter doesn't set off a count.
    _localCoinAmount = _targetCoinAmount = CustomizationPanel::localPlayerData();
    Show();
}

void CoinCounter::onDisabled() {
    CustomizationPanel::onCoinCollectDelegate.remove(this, &CoinCounter::OnCoinValueChange);
    CustomizationPanel::onCoinRemoveDelegate.remove(this, &CoinCounter::OnCoinRemoveStart);
    // Clears the shared target, so coins don't keep aiming at a counter that is gone.
    CollectableObject::coinTarget.reset();
}

void CoinCounter::Show() {
    if (engine::ui::UiText* t = textField.get()) t->setText(std::to_string(_localCoinAmount) + kSuffix);
}

void CoinCounter::Step(int target) {
    _targetCoinAmount = target;
    const int g = target - _localCoinAmount;
    // Half the gap, rounded toward zero, but a gap of one is taken whole, since half of it would
    // be 0 and the count would never arrive. From 10 to 17 the steps are 3, 2, 1 and 1, showing
    // 13, 15, 16 and 17.
    const int step = g == 0 ? 0 : (g >= 2 || g <= -2) ? g / 2 : g;
    const int old = _localCoinAmount;
    _localCoinAmount += step;
    // Compares the amounts before and after the step, so a jump from 90 to 105 still cheers. The
    // blip is for counting down: from 20 to 10 it sounds at 15, but not at 10, where the target is
    // reached.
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
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre. It goes to
    // screenToWorld as it is, which relies on a canvas whose world units are screen pixels.
    const Vec3 centre = 0.5f * (corners[0] + corners[2]);
    const Vec3 camPos = cam->transform().position();
    // The camera's height above the ground marker level serves as the depth of the projected
    // point.
    const float depth = camPos.y - VehicleManager::kGroundMarkerHeight;
    CollectableObject::coinTarget = cam->screenToWorld(centre.x, centre.y, depth);
}
