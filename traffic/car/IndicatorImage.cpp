/*
 * Builds, colours and animates one bubble picture out of three image parts. RegisterTemplate lays
 * out the parts and wires the handles that the other methods use. Showing and hiding work through
 * alpha alone, so the object stays active. Scaling runs through _targetScale: TriggerPulse raises
 * it, EndPulse lowers it to _initialScale after a delay, and onFrame eases the rect towards it.
 * Each handle is checked before use, so a missing part is skipped.
 */
#include "traffic/car/IndicatorImage.h"

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "traffic/content/IndicatorPictures.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::ui::UiImage;
using engine::ui::UiRect;

namespace {

constexpr float kPulseRate = 10.0f;
// Parts start with zero alpha and stay invisible until IconVisible or ArrowVisible raises it.
const Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

UiImage& part(engine::World& world, engine::SceneObject& parent, const char* name, const std::string& sprite) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<UiRect>();
    auto& image = o.add<UiImage>();
    image.setSprite(IndicatorPictures::Get(sprite));
    image.setPreserveAspect(true);
    image.setColor(kClear);
    // Bubbles float over the playfield, so their parts must not take taps meant for what lies
    // beneath.
    image.setCatchesTaps(false);
    return image;
}

}  // namespace

engine::SceneObject& IndicatorImage::RegisterTemplate(engine::World& world) {
    // A template already known to this world is returned, so repeated calls do not build a second
    // one.
    if (engine::SceneObject* known = world.findTemplate(kTemplateName)) return *known;
    return world.registerTemplate(kTemplateName, [&world](engine::SceneObject& root) {
        auto& rect = root.add<UiRect>();
        // Placed in screen pixels divided by the canvas scale, so it hangs from the canvas's lower left.
        rect.place(Vec2(0.0f), Vec2(0.0f), Vec2(kSize), Vec2(0.5f));
        auto& image = root.add<IndicatorImage>();
        image.rectTransform = rect;
        UiImage& pointer = part(world, root, "Arrow", IndicatorPictures::kArrow);
        pointer.rect().place(Vec2(0.5f, 0.0f), Vec2(0.0f, 4.0f), Vec2(0.36f * kSize), Vec2(0.5f, 1.0f));
        UiImage& frame = part(world, root, "Icon", IndicatorPictures::kFrame);
        frame.rect().fillParent();
        UiImage& picture = part(world, root, "Picture", IndicatorPictures::kHappy1);
        picture.rect().place(Vec2(0.5f), Vec2(0.0f), Vec2(0.74f * kSize));
        image.arrow = pointer;
        image.icon = frame;
        image.profilePicture = picture;
    });
}

void IndicatorImage::onCreated() {
    const UiRect* rect = rectTransform.get();
    // _awakeScale keeps the starting scale for Reset, while SetBaseScale may change the other two
    // later.
    _initialScale = _targetScale = _awakeScale = rect ? rect->scale() : Vec3(1.0f);
    _triggeredPulse = false;
}

void IndicatorImage::onFrame() {
    UiRect* rect = rectTransform.get();
    if (!_triggeredPulse || !rect) return;
    const Vec3 s = rect->scale();
    // Moves a share of the remaining distance each frame: at 60 frames a second 10 / 60, so from
    // 1.0 towards 1.35 the first step reaches about 1.058. The clamp keeps a frame longer than 0.1
    // seconds from overshooting the target.
    rect->setScale(s + (_targetScale - s) * engine::math::clamp01(kPulseRate * engine::Time::delta()));
}

void IndicatorImage::TriggerPulse(float timer, float scale) {
    _triggeredPulse = true;
    // The factor applies to the base scale, not the current one, so pulses in quick succession do
    // not build up: base 2 with factor 1.35 gives 2.7 each time.
    _targetScale = _initialScale * scale;
    // An EndPulse still waiting from an earlier pulse would cut the new one short.
    stopRoutine("EndPulse");
    startRoutine("EndPulse", EndPulse(timer));
}

engine::Routine IndicatorImage::EndPulse(float timer) {
    co_await engine::wait::seconds(timer);
    // Only the target drops back; onFrame does the shrinking, which is why _triggeredPulse stays
    // set. The base is read after the wait, so a SetBaseScale made meanwhile counts.
    _targetScale = _initialScale;
}

void IndicatorImage::SetBaseScale(float s) {
    // Sets the target and the rect as well, so the new size applies at once without easing and a
    // pulse in progress loses its growth.
    _initialScale = _targetScale = Vec3(s);
    if (UiRect* rect = rectTransform.get()) rect->setScale(_initialScale);
}

void IndicatorImage::Reset() {
    SetBaseScale(_awakeScale.x);
    ApplyOverrideImagePos(false);
    // Forced, because a fresh copy's flags say visible while its parts are still transparent; an
    // unforced call would trust the flags when they are wrong.
    IconVisible(false, true);
    ArrowVisible(false, true);
}

float IndicatorImage::GetHeight() const {
    const UiRect* rect = rectTransform.get();
    return rect ? rect->sizeDelta().y : 0.0f;
}

// Tints the frame and pointer but not the mood picture. With override_alpha false the alpha set by
// IconVisible and ArrowVisible survives, so a hidden bubble can be coloured without appearing.
void IndicatorImage::SetColour(const Color& colour, bool override_alpha) {
    for (UiImage* image : {icon.get(), arrow.get()}) {
        if (!image) continue;
        const float alpha = override_alpha ? colour.a : image->color().a;
        image->setColor(Color{colour.r, colour.g, colour.b, alpha});
    }
}

void IndicatorImage::SetPicture(const engine::ui::Sprite& picture) {
    if (UiImage* image = profilePicture.get()) image->setSprite(picture);
}

engine::ui::Sprite IndicatorImage::Picture() const {
    const UiImage* image = profilePicture.get();
    return image ? image->sprite() : engine::ui::Sprite();
}

void IndicatorImage::SetProfilePicture(const engine::ui::Sprite& photo, bool) {
    SetPicture(photo);
}

void IndicatorImage::IconVisible(bool visible, bool forced) {
    // Callers may repeat the same request cheaply: without forced, an unchanged state returns
    // before any colour is touched.
    if (!forced && visible == _iconIsVisible) return;
    _iconIsVisible = visible;
    if (UiImage* frame = icon.get()) {
        Color c = frame->color();
        c.a = visible ? kShownAlpha : 0.0f;
        frame->setColor(c);
    }
    if (UiImage* picture = profilePicture.get()) picture->setColor(Color{1.0f, 1.0f, 1.0f, visible ? kPictureAlpha : 0.0f});
}

void IndicatorImage::ArrowVisible(bool visible, bool forced) {
    if (!forced && visible == _arrowIsVisible) return;
    _arrowIsVisible = visible;
    if (UiImage* pointer = arrow.get()) {
        Color c = pointer->color();
        c.a = visible ? kShownAlpha : 0.0f;
        pointer->setColor(c);
    }
}

void IndicatorImage::ApplyOverrideImagePos(bool overridden) {
    UiImage* picture = profilePicture.get();
    if (!picture) return;
    UiRect& rect = picture->rect();
    // Both branches write scale and position, so turning the override off fully undoes an earlier
    // photo placement.
    rect.setScale(overridden ? overrideLocalScale : Vec3(1.0f));
    rect.setAnchoredPos(overridden ? Vec2(overrideLocalPos) : Vec2(0.0f));
}
