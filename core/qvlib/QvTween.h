// Animates one property of an interface element or scene node from its present value to a target along a
// designer-drawn curve. Each call adds a fresh tween component to the target's object; it runs on real
// frame time (menus keep moving in slow motion and pause), ends on the game clock and removes itself.
#pragma once
#include <memory>
#include <string>

#include "core/qvlib/TweenCurve.h"
#include "engine/math/Math.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/SpriteVisual.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace QvLib {

// What every operation takes after (target, ease, time, value).
struct TweenOptions {
    // The target's object is switched on as the tween starts.
    bool setActive = true;
    float delay = 0;
    // Back and forth for ever, each way over loopTime (the tween's time when -1).
    bool looping = false;
    float loopTime = -1;
    // A loop keeps step with the others of its length.
    bool syncTime = false;
    float loopDelay = 0;
};

class QvTween {
  public:
    // Each value names its curve asset: "Curves/Tweens/" + the value's name.
    enum class EaseType {
        Linear = 0,
        EaseOut = 1,
        EaseIn = 2,
        EaseInOut = 3,
        EaseInBack = 4,
        EaseInTightBack = 5,
        EaseInLargeBack = 6,
        EaseOutBack = 7,
        EaseInOutBack = 8,
        EaseInBounce = 9,
        EaseInSingleBounce = 10,
        EaseOutBounce = 11,
        EaseInSmallBounce = 12,
        EaseInShudder = 13,
    };
    static constexpr const char* kCurveFolder = "Curves/Tweens/";
    // "" for a value that is not an ease.
    static std::string EaseName(EaseType ease);

    class QvTweenBehaviour;

    using TweenOptions = QvLib::TweenOptions;

    // Anchored position of an interface element.
    static void TweenPosition(engine::ui::UiRect& target, EaseType easeType, float time,
                              engine::Vec2 position, const TweenOptions& options = {});
    // World position of a scene node.
    static void TweenPosition(engine::Transform& target, EaseType easeType, float time, engine::Vec3 position,
                              const TweenOptions& options = {});

    static void TweenColor(engine::ui::UiImage& target, EaseType easeType, float time, engine::Color color,
                           const TweenOptions& options = {});
    static void TweenColor(engine::ui::UiRawImage& target, EaseType easeType, float time, engine::Color color,
                           const TweenOptions& options = {});
    // A plain label (rich off) or a rich one.
    static void TweenColor(engine::ui::UiText& target, EaseType easeType, float time, engine::Color color,
                           const TweenOptions& options = {});
    // The renderer's material colour, on the renderer's own scene node.
    static void TweenColor(engine::MeshVisual& target, EaseType easeType, float time, engine::Color color,
                           const TweenOptions& options = {});
    static void TweenColor(engine::SpriteVisual& target, EaseType easeType, float time, engine::Color color,
                           const TweenOptions& options = {});

    // Local scale (s, s, 1) / (x, y, 1) of an element; (s, s, s) / the vector of a node.
    static void TweenScale(engine::ui::UiRect& target, EaseType easeType, float time, float scale,
                           const TweenOptions& options = {});
    static void TweenScale(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 scale,
                           const TweenOptions& options = {});
    static void TweenScale(engine::Transform& target, EaseType easeType, float time, float scale,
                           const TweenOptions& options = {});
    static void TweenScale(engine::Transform& target, EaseType easeType, float time, engine::Vec3 scale,
                           const TweenOptions& options = {});

    // Rect size (s, s) / (x, y) of an element; a label's font size in whole points.
    static void TweenSize(engine::ui::UiRect& target, EaseType easeType, float time, float size,
                          const TweenOptions& options = {});
    static void TweenSize(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 size,
                          const TweenOptions& options = {});
    static void TweenSize(engine::ui::UiText& target, EaseType easeType, float time, float fontSize,
                          const TweenOptions& options = {});

    // World rotation.
    static void TweenRotation(engine::ui::UiRect& target, EaseType easeType, float time,
                              engine::Quat rotation, const TweenOptions& options = {});
    static void TweenRotation(engine::Transform& target, EaseType easeType, float time, engine::Quat rotation,
                              const TweenOptions& options = {});

    // The label's text, replaced when the tween ends.
    static void TweenText(engine::ui::UiText& target, EaseType easeType, float time, std::string text,
                          const TweenOptions& options = {});

    // Removes every tween on the object at once, without final values and without touching its active state.
    static void DestroyTweens(engine::Component& owner);
    static void DestroyTweens(engine::SceneObject& object);
    // Stop on every tween on the object.
    static void StopTweens(engine::Component& owner);
    static void StopTweens(engine::SceneObject& object);
    static bool HasActiveTweens(const engine::Component& owner);
    static bool HasActiveTweens(const engine::SceneObject& object);
};

class QvTween::QvTweenBehaviour : public engine::Component {
  public:
    enum class TweenType { None = 0, Position = 1, Color = 2, Scale = 3, Size = 4, Rotation = 5, Text = 6 };

    TweenType tweenType() const { return _tweenType; }
    float time() const { return _time; }
    float delay() const { return _delay; }
    float currentTime() const { return _currentTime; }
    bool looped() const { return _looped; }
    bool looping() const { return _looping; }

    // Set this component up as the static operation of the same name would, and return it.
    QvTweenBehaviour& pTweenPosition(engine::ui::UiRect& target, EaseType easeType, float time,
                                     engine::Vec2 position, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenPosition(engine::Transform& target, EaseType easeType, float time,
                                     engine::Vec3 position, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenColor(engine::ui::UiImage& target, EaseType easeType, float time,
                                  engine::Color color, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenColor(engine::ui::UiRawImage& target, EaseType easeType, float time,
                                  engine::Color color, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenColor(engine::ui::UiText& target, EaseType easeType, float time,
                                  engine::Color color, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenColor(engine::MeshVisual& target, EaseType easeType, float time,
                                  engine::Color color, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenColor(engine::SpriteVisual& target, EaseType easeType, float time,
                                  engine::Color color, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenScale(engine::ui::UiRect& target, EaseType easeType, float time, float scale,
                                  const TweenOptions& options = {});
    QvTweenBehaviour& pTweenScale(engine::ui::UiRect& target, EaseType easeType, float time,
                                  engine::Vec2 scale, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenScale(engine::Transform& target, EaseType easeType, float time, float scale,
                                  const TweenOptions& options = {});
    QvTweenBehaviour& pTweenScale(engine::Transform& target, EaseType easeType, float time,
                                  engine::Vec3 scale, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenSize(engine::ui::UiRect& target, EaseType easeType, float time, float size,
                                 const TweenOptions& options = {});
    QvTweenBehaviour& pTweenSize(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 size,
                                 const TweenOptions& options = {});
    QvTweenBehaviour& pTweenSize(engine::ui::UiText& target, EaseType easeType, float time, float fontSize,
                                 const TweenOptions& options = {});
    QvTweenBehaviour& pTweenRotation(engine::ui::UiRect& target, EaseType easeType, float time,
                                     engine::Quat rotation, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenRotation(engine::Transform& target, EaseType easeType, float time,
                                     engine::Quat rotation, const TweenOptions& options = {});
    QvTweenBehaviour& pTweenText(engine::ui::UiText& target, EaseType easeType, float time, std::string text,
                                 const TweenOptions& options = {});

    // Cancels the pending turn-around and removes the tween, without its final value.
    void Stop();
    // Delayed calls on the game clock (so time scale 0 holds them back).
    void TurnAround();
    void End();

    void onFrame() override;

  private:
    QvTweenBehaviour& setUp(TweenType type, EaseType easeType, float time, const TweenOptions& options);
    void targetElement(engine::ui::UiRect& rect);
    void targetNode(engine::Transform& node);
    void targetLabel(engine::ui::UiText& label);
    engine::SceneObject* targetObject() const;
    void captureOriginals();
    engine::Color graphicColor() const;
    void setGraphicColor(const engine::Color& c);
    void advanceSynchronised();
    void apply(float v);
    void applyTarget();
    void swapOriginalsAndTargets();

    TweenType _tweenType = TweenType::None;
    std::shared_ptr<const TweenCurve> _curve;
    bool _looping = false;
    float _loopTime = -1;
    bool _looped = false;
    float _syncTime = 0;
    bool _fixedLoop = false;
    bool _setActive = true;
    float _time = 0;
    float _delay = 0;
    float _loopDelay = 0;
    float _currentTime = 0;

    engine::Handle<engine::ui::UiRect> _rectTransform;
    engine::Handle<engine::SceneObject> _transform;
    engine::Handle<engine::ui::UiImage> _image;
    engine::Handle<engine::ui::UiRawImage> _rawImage;
    engine::Handle<engine::ui::UiText> _text;
    engine::Handle<engine::ui::UiText> _proText;
    engine::Handle<engine::MeshVisual> _renderer;
    engine::Handle<engine::SpriteVisual> _spriteRenderer;

    engine::Vec2 _targetPosition2D{0.0f};
    engine::Color _targetColor{1, 1, 1, 1};
    engine::Vec2 _targetScale2D{1.0f};
    engine::Vec2 _targetSize2D{0.0f};
    float _targetSizeText = 0;
    engine::Quat _targetRotation{1, 0, 0, 0};
    engine::Vec3 _targetPosition{0.0f};
    engine::Vec3 _targetScale{1.0f};
    std::string _targetText;

    engine::Vec2 _originalPosition2D{0.0f};
    engine::Color _originalColor{1, 1, 1, 1};
    engine::Vec2 _originalScale2D{1.0f};
    engine::Vec2 _originalSize2D{0.0f};
    float _originalSizeText = 0;
    engine::Quat _originalRotation{1, 0, 0, 0};
    engine::Vec3 _originalPosition{0.0f};
    engine::Vec3 _originalScale{1.0f};
    std::string _originalText;
};

}  // namespace QvLib
