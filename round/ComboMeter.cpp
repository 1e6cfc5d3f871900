/*
 * Shows one text at a time on a countdown: ShowText restarts _timer and grows the rect, onFrame
 * counts down and Hide shrinks it again. _showing records that the text has already grown in, so a
 * new text arriving meanwhile replaces the old one without a second entrance. onCreated stores the
 * resting position, scale and colour that the other methods return to, and Build adds the rect and
 * text first so that it can find them.
 */
#include "round/ComboMeter.h"

#include <cmath>

#include "core/qvlib/QvTween.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "round/GameMode_Zorvik.h"

using engine::Vec2;
using Ease = QvLib::QvTween::EaseType;

namespace {

bool Starting() {
    const GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    return mode && mode->gameState == BriskoTools::GameState::GS_START;
}

}  // namespace

ComboMeter& ComboMeter::Build(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor,
                              Vec2 pos, Vec2 size, int fontSize, const engine::Color& colour) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(fontSize);
    t.setColor(colour);
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    t.setRich(true);
    t.setCatchesTaps(false);
    return o.add<ComboMeter>();
}

void ComboMeter::onCreated() {
    _text = engine::Handle<engine::ui::UiText>(object().get<engine::ui::UiText>());
    if (const auto* rect = object().get<engine::ui::UiRect>()) _originalPos = rect->anchoredPos();
    // Read before Reset, which sets the scale to zero; afterwards the pop-up would have nothing to
    // grow to.
    _originalScale = object().transform().localScale().x;
    if (const engine::ui::UiText* t = _text.get()) _defaultColour = t->color();
    Reset();
}

void ComboMeter::onEnabled() { Reset(); }

void ComboMeter::Reset() {
    // A scale tween still running would overwrite the zero scale set below.
    QvLib::QvTween::DestroyTweens(object());
    if (engine::ui::UiText* t = _text.get()) {
        t->setColor(_defaultColour);
        t->setText("");
    }
    _timer = 0.0f;
    _showing = false;
    _showPermanently = false;
    _flash = false;
    _content.clear();
    object().transform().setLocalScale(engine::Vec3(0.0f));
}

void ComboMeter::ShowText(const std::string& content, bool permanent) {
    if (!ENABLED) return;
    _content = content;
    // The sign starts at 1 and flips first, so the first text leans by -2 to -6.5 degrees and the
    // second by +2 to +6.5.
    _sideMultiplierSign = -_sideMultiplierSign;
    engine::ui::UiText* t = _text.get();
    if (t) t->setText(_content);
    _timer = _comboDuration;
    auto* rect = object().get<engine::ui::UiRect>();
    _lean = engine::Random::shared().rangeF(kLeanMin, kLeanMax) * _sideMultiplierSign;
    if (rect) rect->setRotationZ(_lean);
    if (!_showing && rect) {
        QvLib::QvTween::TweenScale(*rect, Ease::EaseIn, kScaleSeconds, _originalScale);
        _showing = true;
    }
    _flash = false;
    if (t) t->setColor(_defaultColour);
    _showPermanently = permanent;
    if (rect) rect->setAnchoredPos(_originalPos + Vec2(0.0f, Starting() ? kStartingLift : 0.0f));
}

void ComboMeter::Flash(float dt) {
    if (!_flash) return;
    _flashTimer += dt;
    // The absolute sine repeats about every 0.31 s and is at least 0.5 for two thirds of that, so
    // white dominates the blink.
    if (engine::ui::UiText* t = _text.get())
        t->setColor(std::abs(std::sin(10.0f * _flashTimer)) >= 0.5f ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                                    : _defaultColour);
}

void ComboMeter::Hide() {
    _flash = false;
    if (engine::ui::UiText* t = _text.get()) t->setColor(_defaultColour);
    _content.clear();
    if (!_showing) return;
    _showing = false;
    QvLib::QvTween::DestroyTweens(object());
    auto* rect = object().get<engine::ui::UiRect>();
    if (rect && object().activeInScene() && !skipExitTransition)
        QvLib::QvTween::TweenScale(*rect, Ease::EaseOut, kScaleSeconds, 0.0f);
    else
        object().transform().setLocalScale(engine::Vec3(0.0f));
}

void ComboMeter::onFrame() {
    // A permanent text does not count down; it stays until Reset or until a later ShowText without
    // permanent lets the timer run.
    if (_showPermanently) return;
    const float dt = engine::Time::delta();
    Flash(dt);
    if (_timer <= 0.0f) return;
    _timer -= dt;
    // With the default 3 s the flashing starts once less than 0.75 s is left. Clearing _warnUser
    // keeps later frames from restarting _flashTimer.
    if (_warnUser && _timer < 0.25f * _comboDuration) {
        _warnUser = false;
        _flash = true;
        _flashTimer = 0.0f;
    }
    // At or past zero: a timer landing exactly on it would otherwise keep the text up for good.
    if (_timer <= 0.0f) Hide();
}
