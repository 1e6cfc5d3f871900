/*
 * Runs one tween on one target. A pTween method stores the target's handles and the wanted value,
 * then setUp loads the curve, records the starting value and schedules a delayed call. From then
 * on onFrame advances a fraction of the leg, passes it through the curve and blends between start
 * and target. Two clocks are at work: frames move on real time, while the scheduled TurnAround or
 * End arrives on game time. A synchronised tween has no scheduled call and takes both its position
 * and its turns from the game clock.
 */
#include <cmath>
#include <utility>

#include "core/qvlib/QvTween.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/CallRegistry.h"
#include "engine/time/Time.h"

namespace QvLib {

using Behaviour = QvTween::QvTweenBehaviour;
using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// callLater and cancelCalls below refer to these two methods by name in strings, so a rename must
// be made in both places.
ENGINE_CALLABLE(Behaviour, TurnAround);
ENGINE_CALLABLE(Behaviour, End);

namespace {

// Not clamped, so a curve that leaves the range 0 to 1 overshoots: from 0 to 10 with v = 1.2 gives
// 12.
Vec2 lerp2(Vec2 a, Vec2 b, float v) {
    return a + (b - a) * v;
}

float lerp1(float a, float b, float v) {
    return a + (b - a) * v;
}

int fontPoints(float size) {
    return math::roundHalfEven(size);
}

}  // namespace

// ---- Targets ----

void Behaviour::targetElement(engine::ui::UiRect& rect) {
    _rectTransform = engine::Handle<engine::ui::UiRect>(rect);
}

// Holds the scene object rather than the transform, which is fetched through the object at each
// use.
void Behaviour::targetNode(engine::Transform& node) {
    _transform = engine::Handle<engine::SceneObject>(node.object());
}

// One of the two label handles is set, chosen by whether the label is rich at the time of the
// call. The rect is stored too, so that targetObject can find the label's object.
void Behaviour::targetLabel(engine::ui::UiText& label) {
    (label.rich() ? _proText : _text) = engine::Handle<engine::ui::UiText>(label);
    targetElement(label.rect());
}

// Null once the target is gone or when none was set, so callers must check the result.
engine::SceneObject* Behaviour::targetObject() const {
    if (auto* rect = _rectTransform.get()) return &rect->object();
    return _transform.get();
}

Behaviour& Behaviour::pTweenPosition(engine::ui::UiRect& target, EaseType easeType, float time, Vec2 position,
                                     const TweenOptions& options) {
    // Target and value must be stored before setUp, which switches the target on and reads its
    // starting value through these handles. The other pTween methods keep the same order.
    targetElement(target);
    _targetPosition2D = position;
    return setUp(TweenType::Position, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenPosition(engine::Transform& target, EaseType easeType, float time, Vec3 position,
                                     const TweenOptions& options) {
    targetNode(target);
    _targetPosition = position;
    return setUp(TweenType::Position, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenColor(engine::ui::UiImage& target, EaseType easeType, float time, Color color,
                                  const TweenOptions& options) {
    _image = engine::Handle<engine::ui::UiImage>(target);
    // The image handle serves the colour; the rect handle is what targetObject uses to switch the
    // object on and to end the tween.
    targetElement(target.rect());
    _targetColor = color;
    return setUp(TweenType::Color, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenColor(engine::ui::UiRawImage& target, EaseType easeType, float time, Color color,
                                  const TweenOptions& options) {
    _rawImage = engine::Handle<engine::ui::UiRawImage>(target);
    targetElement(target.rect());
    _targetColor = color;
    return setUp(TweenType::Color, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenColor(engine::ui::UiText& target, EaseType easeType, float time, Color color,
                                  const TweenOptions& options) {
    targetLabel(target);
    _targetColor = color;
    return setUp(TweenType::Color, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenColor(engine::MeshVisual& target, EaseType easeType, float time, Color color,
                                  const TweenOptions& options) {
    _renderer = engine::Handle<engine::MeshVisual>(target);
    targetNode(target.transform());
    _targetColor = color;
    return setUp(TweenType::Color, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenColor(engine::SpriteVisual& target, EaseType easeType, float time, Color color,
                                  const TweenOptions& options) {
    _spriteRenderer = engine::Handle<engine::SpriteVisual>(target);
    targetNode(target.transform());
    _targetColor = color;
    return setUp(TweenType::Color, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenScale(engine::ui::UiRect& target, EaseType easeType, float time, float scale,
                                  const TweenOptions& options) {
    // One number scales both axes: 0.5 becomes (0.5, 0.5).
    return pTweenScale(target, easeType, time, Vec2(scale), options);
}

Behaviour& Behaviour::pTweenScale(engine::ui::UiRect& target, EaseType easeType, float time, Vec2 scale,
                                  const TweenOptions& options) {
    targetElement(target);
    _targetScale2D = scale;
    return setUp(TweenType::Scale, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenScale(engine::Transform& target, EaseType easeType, float time, float scale,
                                  const TweenOptions& options) {
    return pTweenScale(target, easeType, time, Vec3(scale), options);
}

Behaviour& Behaviour::pTweenScale(engine::Transform& target, EaseType easeType, float time, Vec3 scale,
                                  const TweenOptions& options) {
    targetNode(target);
    _targetScale = scale;
    return setUp(TweenType::Scale, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenSize(engine::ui::UiRect& target, EaseType easeType, float time, float size,
                                 const TweenOptions& options) {
    return pTweenSize(target, easeType, time, Vec2(size), options);
}

Behaviour& Behaviour::pTweenSize(engine::ui::UiRect& target, EaseType easeType, float time, Vec2 size,
                                 const TweenOptions& options) {
    targetElement(target);
    _targetSize2D = size;
    return setUp(TweenType::Size, easeType, time, options);
}

Behaviour& Behaviour::pTweenSize(engine::ui::UiText& target, EaseType easeType, float time, float fontSize,
                                 const TweenOptions& options) {
    targetLabel(target);
    // Kept unrounded so that the blend stays exact; rounding happens when the size is written to
    // the label.
    _targetSizeText = fontSize;
    return setUp(TweenType::Size, easeType, time, options);
}

Behaviour& Behaviour::pTweenRotation(engine::ui::UiRect& target, EaseType easeType, float time, Quat rotation,
                                     const TweenOptions& options) {
    targetElement(target);
    _targetRotation = rotation;
    return setUp(TweenType::Rotation, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenRotation(engine::Transform& target, EaseType easeType, float time, Quat rotation,
                                     const TweenOptions& options) {
    targetNode(target);
    _targetRotation = rotation;
    return setUp(TweenType::Rotation, easeType, time,
                 options);
}

Behaviour& Behaviour::pTweenText(engine::ui::UiText& target, EaseType easeType, float time, std::string text,
                                 const TweenOptions& options) {
    targetLabel(target);
    _targetText = std::move(text);
    return setUp(TweenType::Text, easeType, time, options);
}

// ---- Set-up ----

Behaviour& Behaviour::setUp(TweenType type, EaseType easeType, float time, const TweenOptions& o) {
    _tweenType = type;
    _looping = o.looping;
    _loopTime = o.loopTime;
    _setActive = o.setActive;
    _time = time;
    _delay = o.delay;
    _loopDelay = o.loopDelay;

    // For EaseOut this gives Curves/Tweens/EaseOut.
    const std::string path = QvTween::kCurveFolder + QvTween::EaseName(easeType);
    _curve = engine::Resources::loadAsset<TweenCurve>(path);
    // The tween carries on without a curve: onFrame does nothing, and the call scheduled below is
    // End even for a looping tween, so an unsynchronised one still reaches its final value.
    if (!_curve) engine::Log::error("Curve not found: " + path);

    if (_setActive)
        if (engine::SceneObject* target = targetObject()) target->setActive(true);
    // This is the start of a tween without delay; with a delay it is read again when the delay has
    // run out.
    captureOriginals();

    if (o.syncTime) {
        // Paced by the game clock and never ends by itself.
        _syncTime = time;
        return *this;
    }
    // With time 0.5, delay 0.2 and no loopDelay the call is due after 0.7 seconds of game time. A
    // loopDelay counts here even when the tween does not loop.
    const float due = time + o.delay + o.loopDelay;
    callLater(_looping && _curve ? "TurnAround" : "End", due);
    return *this;
}

Color Behaviour::graphicColor() const {
    // Renderers come first, and a sprite before a mesh. Each pTweenColor overload sets one graphic
    // handle, so the first live one found is the target.
    if (_renderer || _spriteRenderer) {
        if (auto* sprite = _spriteRenderer.get()) return sprite->color();
        return _renderer->effectiveColor();
    }
    if (auto* image = _image.get()) return image->color();
    if (auto* raw = _rawImage.get()) return raw->color();
    if (auto* label = _text.get()) return label->color();
    if (auto* label = _proText.get()) return label->color();
    // White stands in when no graphic is left to read.
    return Color{1, 1, 1, 1};
}

// The renderer's colour goes through its property block, so a shared material never changes for
// every other object that draws with it.
void Behaviour::setGraphicColor(const Color& c) {
    if (auto* sprite = _spriteRenderer.get()) sprite->setColor(c);
    if (auto* mesh = _renderer.get()) {
        // The block is read, changed and written back, so other values already in it are kept.
        engine::PropertyBlock block = mesh->getBlock(0);
        block.setColor(engine::prop::kColor, c);
        mesh->setBlock(0, block);
    }
    if (auto* image = _image.get()) image->setColor(c);
    if (auto* raw = _rawImage.get()) raw->setColor(c);
    if (auto* label = _text.get()) label->setColor(c);
    if (auto* label = _proText.get()) label->setColor(c);
}

// Reads just the property this tween type moves; a target that is gone leaves the stored value as
// it was.
void Behaviour::captureOriginals() {
    auto* rect = _rectTransform.get();
    auto* node = _transform.get();
    switch (_tweenType) {
        case TweenType::Position:
            if (rect) _originalPosition2D = rect->anchoredPos();
            if (node) _originalPosition = node->transform().position();
            break;
        case TweenType::Color:
            _originalColor = graphicColor();
            break;
        case TweenType::Scale:
            // Drops z, which apply and applyTarget write back as 1.
            if (rect) _originalScale2D = Vec2(rect->scale());
            if (node) _originalScale = node->transform().localScale();
            break;
        case TweenType::Size:
            // Labels are tested before the rect because a label tween holds both handles; the
            // other order would record the rect's size instead of the font size.
            if (auto* label = _text.get()) {
                _originalSizeText = static_cast<float>(label->size());
            } else if (auto* rich = _proText.get()) {
                _originalSizeText = static_cast<float>(rich->size());
            } else if (rect) {
                _originalSize2D = rect->size();
            }
            break;
        case TweenType::Rotation:
            if (engine::SceneObject* target = targetObject())
                _originalRotation = target->transform().rotation();
            break;
        case TweenType::Text:
            if (auto* label = _text.get()) _originalText = label->text();
            if (auto* rich = _proText.get()) _originalText = rich->text();
            break;
        case TweenType::None:
            break;
    }
}

// ---- Every frame ----

void Behaviour::onFrame() {
    if (!_curve) return;
    // Real time: menus keep animating while the game clock is slowed or stopped.
    const float dt = engine::Time::unscaledDelta();
    // A positive loopTime is a budget of real seconds for the whole loop, the delay included; the
    // default of -1 skips this. Running out clears just the flag, so a TurnAround already
    // scheduled still comes. With legs of 1 second and loopTime 2.5, at normal game speed, turns
    // come at 1, 2 and 3, and the last leg runs from 3 to 4.
    if (_loopTime > 0) {
        _loopTime -= dt;
        if (_loopTime <= 0) _looping = false;
    }
    // The frame that uses up the delay moves nothing; the leg begins on the next frame, and time
    // left over from the delay is not carried into it.
    if (_delay > 0) {
        _delay -= dt;
        // Start from wherever the target is now, not where it was at the call.
        if (_delay <= 0) captureOriginals();
        return;
    }
    // _currentTime is a fraction of the leg: a frame of 0.02 seconds in a leg of 0.5 adds 0.04. It
    // can pass 1, because End and TurnAround wait for game time: at half speed that leg is full
    // after 0.5 real seconds but its call comes after 1.
    if (_syncTime > 0) {
        advanceSynchronised();
    } else {
        // A zero-length leg is complete at once.
        _currentTime = _time > 0 ? _currentTime + dt / _time : 1.0f;
    }
    apply(_curve->curve.evaluate(_currentTime));
}

// Every synchronised tween of one period swings in phase with the game clock.
void Behaviour::advanceSynchronised() {
    // Taken in double, because a float would lose fractions of a second as the game clock grows.
    const double now = engine::Time::nowPrecise();
    // Runs once, to join the swing in the right direction. With a period of 2, time 5 lies in
    // period 2, which is even and goes forward; time 3 lies in period 1, which is odd, so the ends
    // are swapped first.
    if (!_fixedLoop) {
        if (static_cast<long long>(std::floor(now / _syncTime)) % 2 == 1) TurnAround();
        _fixedLoop = true;
    }
    // With a period of 2, time 5 gives a phase of 1 and t = 0.5; setUp gives _syncTime and _time
    // the same value.
    const float phase = static_cast<float>(std::fmod(now, static_cast<double>(_syncTime)));
    const float t = _time > 0 ? phase / _time : 1.0f;
    // A fraction smaller than last frame's means that a new period has begun, so the direction
    // flips. The first turn above cannot cause a second one here, since it leaves _currentTime at
    // 0.
    if (_currentTime > t) TurnAround();
    _currentTime = t;
}

// Writes the blend for v, where 0 is the start and 1 the target; values outside that range
// overshoot, except for colour.
void Behaviour::apply(float v) {
    auto* rect = _rectTransform.get();
    auto* node = _transform.get();
    switch (_tweenType) {
        case TweenType::Position:
            if (rect) rect->setAnchoredPos(lerp2(_originalPosition2D, _targetPosition2D, v));
            if (node)
                node->transform().setPosition(math::lerpUnclamped(_originalPosition, _targetPosition, v));
            break;
        case TweenType::Color:
            // Colour channels never overshoot, whatever the curve does.
            setGraphicColor(Color::lerp(_originalColor, _targetColor, v));
            break;
        case TweenType::Scale:
            if (rect) rect->setScale(Vec3(lerp2(_originalScale2D, _targetScale2D, v), 1.0f));
            if (node) node->transform().setLocalScale(math::lerpUnclamped(_originalScale, _targetScale, v));
            break;
        case TweenType::Size: {
            // Used for labels only; a plain rect blends its two-part size below.
            const int points = fontPoints(lerp1(_originalSizeText, _targetSizeText, v));
            if (auto* label = _text.get()) {
                label->setSize(points);
            } else if (auto* rich = _proText.get()) {
                rich->setSize(points);
            } else if (rect) {
                rect->setSize(lerp2(_originalSize2D, _targetSize2D, v));
            }
            break;
        }
        case TweenType::Rotation:
            if (engine::SceneObject* target = targetObject())
                target->transform().setRotation(math::slerpUnclamped(_originalRotation, _targetRotation, v));
            break;
        // Text has no in-between state, so nothing is written until End calls applyTarget.
        case TweenType::Text:
        case TweenType::None:
            break;
    }
}

// ---- Turn-around and end ----

void Behaviour::swapOriginalsAndTargets() {
    // Swaps each pair whatever the type; the pairs this tween does not use are never applied, so
    // swapping them has no effect.
    std::swap(_originalPosition2D, _targetPosition2D);
    std::swap(_originalColor, _targetColor);
    std::swap(_originalScale2D, _targetScale2D);
    std::swap(_originalSize2D, _targetSize2D);
    std::swap(_originalSizeText, _targetSizeText);
    std::swap(_originalRotation, _targetRotation);
    std::swap(_originalPosition, _targetPosition);
    std::swap(_originalScale, _targetScale);
    std::swap(_originalText, _targetText);
}

// Starts the next leg in the opposite direction: a tween from 0 to 10 now runs from 10 to 0.
// _looped flips with each turn and so is true on the way back. Synchronised tweens call this from
// advanceSynchronised and schedule nothing.
void Behaviour::TurnAround() {
    swapOriginalsAndTargets();
    _looped = !_looped;
    _currentTime = 0;
    // Once looping is cleared the last leg plays out and the tween stays on the element.
    if (_looping && _syncTime <= 0) callLater("TurnAround", _time + _delay + _loopDelay);
}

// Writes the exact target instead of the curve's last value, so the tween lands on it even if the
// final frame fell short or the curve does not finish at 1.
void Behaviour::applyTarget() {
    auto* rect = _rectTransform.get();
    auto* node = _transform.get();
    switch (_tweenType) {
        case TweenType::Position:
            if (rect) rect->setAnchoredPos(_targetPosition2D);
            if (node) node->transform().setPosition(_targetPosition);
            break;
        case TweenType::Color:
            setGraphicColor(_targetColor);
            break;
        case TweenType::Scale:
            if (rect) rect->setScale(Vec3(_targetScale2D, 1.0f));
            if (node) node->transform().setLocalScale(_targetScale);
            break;
        case TweenType::Size:
            if (auto* label = _text.get()) {
                // Rounded as in apply, so the final size follows the same rule as the steps before
                // it.
                label->setSize(fontPoints(_targetSizeText));
            } else if (auto* rich = _proText.get()) {
                rich->setSize(fontPoints(_targetSizeText));
            } else if (rect) {
                rect->setSize(_targetSize2D);
            }
            break;
        case TweenType::Rotation:
            if (engine::SceneObject* target = targetObject())
                target->transform().setRotation(_targetRotation);
            break;
        case TweenType::Text:
            if (auto* label = _text.get()) label->setText(_targetText);
            if (auto* rich = _proText.get()) rich->setText(_targetText);
            break;
        case TweenType::None:
            break;
    }
}

void Behaviour::End() {
    cancelCalls("TurnAround");
    _looping = false;
    // If the target is already gone, just this component is removed.
    if (engine::SceneObject* target = targetObject()) {
        applyTarget();
        // With setActive false the object is switched off here, after its final value is in place,
        // which suits a fade-out.
        target->setActive(_setActive);
    }
    engine::destroy(*this);
}

// Leaves the target's value and active state as they are, unlike End.
void Behaviour::Stop() {
    cancelCalls("TurnAround");
    _looping = false;
    setEnabled(false);
    engine::destroy(*this);
}

}  // namespace QvLib
