/*
 * Slides a banner by shifting its horizontal offset between minus the outermost width, zero and
 * plus that width. SetUpOnce finds the rectangle that the other steps need, StartSlide records
 * start and target, and onFrame interpolates between them until the time is up. Sliding out also
 * schedules Hide to deactivate the object.
 */
#include "core/OpportunityBanner.h"

#include <algorithm>

#include "core/ColourPalette.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

// TransitionOut schedules Hide by name, so this registration and that string must stay in step.
ENGINE_CALLABLE(OpportunityBanner, Hide);

void OpportunityBanner::onCreated() {
    SetUpOnce(overrideBannerColours, startOffscreen);
}

void OpportunityBanner::SetUpOnce(bool takeImageColour, bool park) {
    // The found rectangle doubles as the mark that set-up has run.
    if (_rectTransform) return;
    // Read before ApplyColour, which keeps this colour when overrideBannerColours is set and then
    // writes it back with the banner's opacity.
    if (takeImageColour)
        if (const engine::ui::UiImage* img = image.get()) _thisBannerColor = img->color();
    _rectTransform = engine::Handle<engine::ui::UiRect>(object().get<engine::ui::UiRect>());
    _transitionTimer = 0.0f;
    ApplyColour();
    if (park) {
        if (engine::ui::UiRect* rt = Rect()) Move(*rt, -ScreenWidth());
        object().setActive(false);
    }
    _transitioning = false;
}

void OpportunityBanner::Reset() {
    SetUpOnce(false, true);
}

float OpportunityBanner::ScreenWidth() const {
    engine::ui::UiRect* rt = Rect();
    if (!rt) return 0.0f;
    // Off screen means past the canvas's edge, however narrow the banner's own row is.
    engine::ui::UiRect* top = rt;
    // Climbs to the root and keeps the outermost rectangle, passing over ancestors that have none.
    for (engine::SceneObject* o = top->object().parent(); o; o = o->parent())
        if (engine::ui::UiRect* r = o->get<engine::ui::UiRect>()) top = r;
    return top->size().x;
}

float OpportunityBanner::Offset() const {
    const engine::ui::UiRect* rt = _rectTransform.get();
    return rt ? rt->offsetLo().x : 0.0f;
}

void OpportunityBanner::Move(engine::ui::UiRect& rt, float amt) {
    // Both edges get the same x, so the banner shifts without changing width; the y offsets are
    // kept.
    rt.setOffsets(engine::Vec2(amt, rt.offsetLo().y), engine::Vec2(amt, rt.offsetHi().y));
}

void OpportunityBanner::ApplyColour() {
    if (!overrideBannerColours) {
        switch (opportunityType) {
            case OpportunityType::OT_ThingToDo:
                _thisBannerColor = ColourPalette::GetColour(ColourPalette::Palette::P_DO_BANNER_UI);
                break;
            case OpportunityType::OT_ThingToGet:
                _thisBannerColor = ColourPalette::GetColour(ColourPalette::Palette::P_GET_BANNER_UI);
                break;
            case OpportunityType::OT_Ads:
                _thisBannerColor = ColourPalette::GetColour(ColourPalette::Palette::P_AD_BANNER_UI);
                break;
            case OpportunityType::OT_Other:
                _thisBannerColor = kOtherColour;
                break;
        }
    }
    if (engine::ui::UiImage* img = image.get())
        img->setColor(
            engine::Color{_thisBannerColor.r, _thisBannerColor.g, _thisBannerColor.b, bannerOpacity});
}

void OpportunityBanner::ResetBannerColor() {
    ApplyColour();
}

void OpportunityBanner::StartSlide(bool in, float target) {
    _in = in;
    _transitionTimer = 0.0f;
    // Starts from the present offset, so a slide begun midway does not jump by more than the
    // fraction cut here: 320.6 becomes 320.
    _initialXPos = static_cast<int>(Offset());
    _targetXPos = static_cast<int>(target);
    _transitioning = true;
}

void OpportunityBanner::TransitionIn() {
    SetUpOnce(false, true);
    Reset();
    // A slide out's pending deactivation, and any delayed step of the kind, belong to the last visit.
    cancelCalls();
    // Parked before activation so it does not appear in its old place, and before StartSlide,
    // which reads the offset as its start.
    if (engine::ui::UiRect* rt = Rect()) Move(*rt, -ScreenWidth());
    object().setActive(true);
    StartSlide(true, 0.0f);
    if (CanPlayTransitionInSFX() && _transitionInSFX) _transitionInSFX->Play();
}

void OpportunityBanner::TransitionOut() {
    SetUpOnce(false, true);
    StartSlide(false, ScreenWidth());
    callLater("Hide", transitionTargetTime);
}

void OpportunityBanner::TransitionOutOpposite() {
    // Schedules no Hide, unlike TransitionOut.
    StartSlide(false, -ScreenWidth());
}

void OpportunityBanner::Hide() {
    object().setActive(false);
}

// Takes effect at once: stops a running slide and parks the banner off the left edge.
void OpportunityBanner::HideAndReset() {
    _transitionTimer = 0.0f;
    ApplyColour();
    if (engine::ui::UiRect* rt = Rect()) Move(*rt, -ScreenWidth());
    object().setActive(false);
    _transitioning = false;
}

void OpportunityBanner::onFrame() {
    _UpdateTransitions();
}

void OpportunityBanner::_UpdateTransitions() {
    if (!_transitioning) return;
    engine::ui::UiRect* rt = Rect();
    _transitionTimer += engine::Time::delta();
    // A duration of zero counts as finished, which avoids dividing by it.
    const float t =
        transitionTargetTime > 0.0f ? std::clamp(_transitionTimer / transitionTargetTime, 0.0f, 1.0f) : 1.0f;
    // From -1000 to 0 over 0.65 s, a timer of 0.325 gives t = 0.5 and a position of -500.
    const float at = static_cast<float>(_initialXPos) + static_cast<float>(_targetXPos - _initialXPos) * t;
    // Lands exactly on the target; the comparison is strict, so a timer equal to the duration ends
    // the slide a frame later.
    if (_transitionTimer > transitionTargetTime) {
        if (rt) Move(*rt, static_cast<float>(_targetXPos));
        _transitioning = false;
        _transitionTimer = transitionTargetTime;
        return;
    }
    if (rt) Move(*rt, at);
}
