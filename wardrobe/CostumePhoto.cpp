/*
 * Runs the costume photo as a chain of states, each started through SetScreenshotState. Entering a
 * state does its one-time work and usually schedules the next one by a timed routine; the fall
 * instead ends from onFrame, and sharing ends by callback. Between entries, onFrame moves the
 * conductor or the picture towards targets that the entry steps stored. Positions saved on
 * entering the first state are the start of the motion and the place the reset returns to, so they
 * must be taken before anything moves. The combination number in the caption comes from a table
 * built on first use.
 */
#include "wardrobe/CostumePhoto.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>

#include "core/ConductorVO.h"
#include "core/EventManager.h"
#include "core/Transitionable2DUI.h"
#include "core/UIFeedback.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PolaroidImage.h"
#include "wardrobe/SharedScreenshot.h"

using engine::Vec2;
using engine::Vec3;
using State = CostumePhoto::ScreenshotState;

namespace {

constexpr float kYawMin = 150.0f;
constexpr float kYawMax = 200.0f;
// Share of the clip's length that passes before the flash.
constexpr float kPoseShareMin = 0.4f;
constexpr float kPoseShareMax = 0.55f;
constexpr float kTiltMin = 5.0f;
constexpr float kTiltMax = 7.0f;
constexpr float kFallScaleMin = 0.85f;
constexpr float kFallScaleMax = 0.9f;
// Shares of the screen height: on a screen 2000 high the fall ends at 1100 and the exit at -1000,
// which is outside the screen.
constexpr float kFallScreenHeight = 0.55f;
constexpr float kExitScreenHeight = -0.5f;

float LerpAngleTowards(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void CostumePhoto::TriggerScreenshot() {
    if (!_canScreenshot) {
        UIFeedback::SFX(false, true);
        return;
    }
    ConductorVO::Play(ConductorVO::Line::photo);
    TakeScreenshot();
}

void CostumePhoto::TakeScreenshot() {
    // Stays set for the whole photo; reaching SS_NONE clears it again.
    forceStopChange = true;
    if (host.ToggleItemVisibility) host.ToggleItemVisibility(false);
    _doScreenshot = true;
    SetScreenshotState(State::SS_TRANSITIONING);
    if (EventManager::TakePolaroidEvent.hasListeners()) EventManager::TakePolaroidEvent.raise(std::any{});
}

void CostumePhoto::StartScreenshot() {
    // The items are still hidden on this path, because EnterTransitioning does that itself.
    _doScreenshot = true;
    SetScreenshotState(State::SS_TRANSITIONING);
}

bool CostumePhoto::IsScreenshotting() const { return _doScreenshot && screenshotState > State::SS_NONE; }

void CostumePhoto::SetScreenshotState(State s) {
    // Stored before the entry step runs, because some steps set a further state from inside
    // (flashing goes straight on to the polaroid, resetting to none). Nothing may write the state
    // after the switch, or it would undo that inner change.
    screenshotState = s;
    switch (s) {
        case State::SS_NONE:
            _doScreenshot = false;
            forceStopChange = false;
            break;
        case State::SS_TRANSITIONING: EnterTransitioning(); break;
        case State::SS_ANIMATING: EnterAnimating(); break;
        case State::SS_FLASHING: EnterFlashing(); break;
        case State::SS_POLAROID: EnterPolaroid(); break;
        case State::SS_IDLEFALL: EnterIdleFall(); break;
        // A routine, since the capture has to wait for the end of the frame.
        case State::SS_CAPTURING: startRoutine(CaptureScreenshot()); break;
        case State::SS_EXITING: EnterExiting(); break;
        case State::SS_SHARING: EnterSharing(); break;
        case State::SS_RESETTING: EnterResetting(); break;
    }
}

void CostumePhoto::DelaySetScreenshotState(float delay, State s) { startRoutine(DelayedState(delay, s)); }

// Sets the state after the wait without looking at the current one, so an entry step must schedule
// no more than one successor.
engine::Routine CostumePhoto::DelayedState(float delay, State s) {
    co_await engine::wait::seconds(delay);
    SetScreenshotState(s);
}

void CostumePhoto::EnterTransitioning() {
    // A photo that was not shared must never be shared by the next one.
    screenShot = engine::Image{};
    if (engine::SceneObject* c = _conductor.get()) _previousConductorLocalPos = c->transform().localPosition();
    if (engine::ui::UiRect* r = renderTextureRootTransform.get()) initialPolaroidPosition = r->anchoredPos();
    // Without a top half the wait below is zero. With a slide of 0.6 s the pose starts after 0.3
    // s, while the interface is still moving.
    float slide = 0.0f;
    engine::Log::info("Transitioning Out Top UI");
    if (Transitionable2DUI* t = topHalf_TransitionableUI.get()) {
        t->TransitionOut();
        slide = t->duration;
    }
    engine::Log::info("Transitioning Out Bot UI");
    if (Transitionable2DUI* b = botHalf_TransitionableUI.get()) b->TransitionOut();
    engine::Log::info("Turning Off Other Items");
    if (host.ToggleItemVisibility) host.ToggleItemVisibility(false);
    DelaySetScreenshotState(slide * 0.5f, State::SS_ANIMATING);
}

void CostumePhoto::EnterAnimating() {
    auto& random = engine::Random::shared();
    const int k = random.rangeI(0, 2);
    // Stays 0 when there is no animator or clip, and the flash then follows without a pose wait.
    float d = 0.0f;
    if (engine::Animator* a = _costumeConductorAnimator.get()) {
        a->SetBool(kPoseState + std::to_string(k), true);
        const auto& controller = a->controller();
        if (controller && !controller->states.empty() && controller->states.front().clip)
            d = controller->states.front().clip->length;
    }
    engine::Log::info(engine::text::format("Playing X Animation [Duration:{0}]", d));
    engine::Log::info("Waiting until half way through animation");
    screenshotTargetYRot = random.rangeF(kYawMin, kYawMax);
    // A clip of 2 s puts the flash 0.8 to 1.1 s from now; until then AnimateConductor turns the
    // model towards the yaw picked above.
    DelaySetScreenshotState(d * random.rangeF(kPoseShareMin, kPoseShareMax), State::SS_FLASHING);
}

void CostumePhoto::EnterFlashing() {
    engine::Log::info("Disabling costume camera");
    // Its last picture stays on the render image.
    if (engine::Camera* c = _costumeCamera.get()) c->object().setActive(false);
    if (host.TriggerFlash) host.TriggerFlash(kFlashSeconds);
    if (_cameraSFX) _cameraSFX->Play();
    // Entered in the same call, so the frame and caption appear as the flash begins. The fall
    // follows after 0.15 s, inside the 0.2 s given to the flash.
    SetScreenshotState(State::SS_POLAROID);
}

void CostumePhoto::EnterPolaroid() {
    engine::Log::info("Populate/Show Polaroid");
    // With no host callback all three are null, which adds up to 0, matches no cell and gives the
    // caption "No. 0000".
    const auto worn = host.Equipped ? host.Equipped() : std::array<const EquippableItem*, 3>{};
    const int n = GetBitwiseIndex(worn[0], worn[1], worn[2]);
    if (PolaroidImage* p = polaroidImage.get()) p->ShowPolaroid(Caption(n));
    DelaySetScreenshotState(kPolaroidDelay, State::SS_IDLEFALL);
}

void CostumePhoto::EnterIdleFall() {
    auto& random = engine::Random::shared();
    const float a = random.rangeF(kTiltMin, kTiltMax);
    targetPolaroidAngle = random.rangeF(0.0f, 1.0f) < 0.5f ? -a : a;
    targetPolaroidScale = random.rangeF(kFallScaleMin, kFallScaleMax);
    // Converted once here, so the fall runs between two fixed points in the image's own anchored
    // units.
    targetPolaroidPosition = ScreenToImagePosition(
        Vec2(0.5f * static_cast<float>(engine::Screen::width()), kFallScreenHeight * static_cast<float>(engine::Screen::height())));
    _polaroidZoomOutTimer = 0.0f;
    _polaroidZoomOutTimerMax = kIdleFallSeconds;
    // AnimateFall moves on to the capture only while this is false; left over as true from an
    // earlier photo, it would hold the fall state for good.
    _finishedZoomOut = false;
}

void CostumePhoto::EnterExiting() {
    engine::Log::info("Exiting");
    targetPolaroidAngle = 0.0f;
    targetPolaroidScale = 1.0f;
    // Must come before the new target is written: the exit starts where the fall ended, and that
    // is the old target.
    initialPoloaridExitPosition = targetPolaroidPosition;
    targetPolaroidPosition = ScreenToImagePosition(
        Vec2(0.5f * static_cast<float>(engine::Screen::width()), kExitScreenHeight * static_cast<float>(engine::Screen::height())));
    _polaroidZoomOutTimer = 0.0f;
    _polaroidZoomOutTimerMax = kExitSeconds;
    _finishedZoomOut = false;
    // Sharing starts 0.16 s into a slide of 0.4 s, at 40 percent of the way, which is why the
    // frame update keeps moving the picture in the sharing state too.
    DelaySetScreenshotState(kExitDelay, State::SS_SHARING);
}

void CostumePhoto::EnterSharing() {
    // The result may arrive after this component is gone; the handle then yields null and the
    // report is dropped.
    const engine::Handle<CostumePhoto> self(this);
    const bool shared = SharedScreenshot::Share(
        screenShot,
        [self](engine::ShareResult r, const std::string& t) {
            if (CostumePhoto* p = self.get()) p->ShareResultCallback(r, t);
        },
        engine::Handle<engine::Component>(this));
    // When no share was started, the screen is restored at once instead of waiting for a report.
    if (!shared) SetScreenshotState(State::SS_RESETTING);
}

void CostumePhoto::ShareResultCallback(engine::ShareResult, const std::string&) {
    // Shared, cancelled or failed: the screen comes back alike.
    if (screenshotState == State::SS_SHARING) SetScreenshotState(State::SS_RESETTING);
}

void CostumePhoto::EnterResetting() {
    engine::Log::info("Attempting to reset all screenshot shenanigans");
    targetPolaroidAngle = 0.0f;
    targetPolaroidScale = 0.0f;
    _polaroidZoomOutTimer = 0.0f;
    if (engine::Camera* c = _costumeCamera.get()) c->object().setActive(true);
    // Undoes the shift, scale and tilt of the fall and the exit in one step.
    PlacePicture(initialPolaroidPosition, 1.0f, 0.0f);
    if (host.ToggleItemVisibility) host.ToggleItemVisibility(true);
    if (Transitionable2DUI* t = topHalf_TransitionableUI.get()) t->TransitionIn();
    if (Transitionable2DUI* b = botHalf_TransitionableUI.get()) b->TransitionIn();
    if (engine::SceneObject* c = _conductor.get())
        c->transform().setLocalPose(_previousConductorLocalPos, engine::math::euler(Vec3(0.0f, kPoseYaw, 0.0f)));
    if (PolaroidImage* p = polaroidImage.get()) p->HidePolaroid();
    // Hands over 100 as the elapsed time, far more than any real frame, in place of a normal step.
    if (host.LerpItems) host.LerpItems(100.0f);
    SetScreenshotState(State::SS_NONE);
}

void CostumePhoto::onFrame() {
    if (IsScreenshotting()) UpdateScreenshotState(engine::Time::delta());
}

void CostumePhoto::UpdateScreenshotState(float deltaTime) {
    switch (screenshotState) {
        case State::SS_ANIMATING: AnimateConductor(deltaTime); break;
        case State::SS_IDLEFALL: AnimateFall(deltaTime); break;
        case State::SS_EXITING:
        case State::SS_SHARING: AnimateExit(deltaTime); break;
        // The remaining states have no motion of their own; a routine or a direct call moves them
        // on.
        default: break;
    }
}

void CostumePhoto::AnimateConductor(float deltaTime) {
    engine::SceneObject* c = _conductor.get();
    if (!c) return;
    engine::Transform& t = c->transform();
    Vec3 e = engine::math::eulerAngles(t.localRotation());
    // Covers a share of the remaining turn each frame, so it slows down near the target: from 155
    // to 195 with a frame of 0.05 s the share is 0.1 and the yaw becomes 159. The clamp keeps a
    // long frame from overshooting.
    e.y = LerpAngleTowards(e.y, screenshotTargetYRot, std::clamp(2.0f * deltaTime, 0.0f, 1.0f));
    engine::Log::info("Rotating to " + engine::text::floatText(screenshotTargetYRot));
    const Vec3 target = _previousConductorLocalPos + Vec3(kBodyDistance, 0.0f, 0.0f);
    // The same easing, five times as fast: a frame of 0.1 s or longer lands on the target.
    const Vec3 p = engine::math::lerp(t.localPosition(), target, std::clamp(10.0f * deltaTime, 0.0f, 1.0f));
    t.setLocalPose(p, engine::math::euler(e));
}

void CostumePhoto::AnimateFall(float deltaTime) {
    _polaroidZoomOutTimer += deltaTime;
    const bool done = _polaroidZoomOutTimer > kIdleFallSeconds && !_finishedZoomOut;
    const float t = std::clamp(_polaroidZoomOutTimer / kIdleFallSeconds, 0.0f, 1.0f);
    // Placed before the state changes, so at the end t is exactly 1 and the capture sees the final
    // pose. Halfway, a target scale of 0.9 gives 0.95 and a tilt of 6 gives 3.
    PlacePicture(initialPolaroidPosition + t * (targetPolaroidPosition - initialPolaroidPosition),
                 1.0f - t * (1.0f - targetPolaroidScale), t * targetPolaroidAngle);
    if (done) {
        _finishedZoomOut = true;
        SetScreenshotState(State::SS_CAPTURING);
    }
}

void CostumePhoto::AnimateExit(float deltaTime) {
    // Held at the end value, so the picture rests at its target however long the share takes.
    _polaroidZoomOutTimer = std::min(_polaroidZoomOutTimer + deltaTime, kExitSeconds);
    const float t = _polaroidZoomOutTimer / kExitSeconds;
    engine::ui::UiRect* r = renderTextureRootTransform.get();
    if (!r) return;
    // Only the position moves; scale and tilt stay as the fall left them until the reset.
    r->setAnchoredPos(initialPoloaridExitPosition + t * (targetPolaroidPosition - initialPoloaridExitPosition));
}

engine::Routine CostumePhoto::CaptureScreenshot() {
    // Reading the screen has to wait until this frame, with the picture in its final place, has
    // been drawn.
    co_await engine::wait::endOfFrame();
    Vec2 lo(0.0f), hi(0.0f);
    if (PolaroidImage* p = polaroidImage.get()) p->GetPixelBounds(lo, hi);
    const int w = engine::math::checkedCast<int>(hi.x - lo.x, 0);
    const int h = engine::math::checkedCast<int>(hi.y - lo.y, 0);
    engine::Log::info(engine::text::format("Screenshot Dimensions: [{0},{1}]", w, h));
    screenShot = engine::Image{};
    // Without a polaroid both corners stay at zero, the size is 0 by 0 and no read is attempted.
    if (w > 0 && h > 0) {
        screenShot = engine::Screen::readBlock(engine::math::checkedCast<int>(lo.x, 0),
                                               engine::math::checkedCast<int>(lo.y, 0), w, h);
    }
    if (screenShot.empty()) {
        screenShot = engine::Image{};
        engine::Log::warning("[ CostumeScreen ] The photo captured nothing; it is not shared.");
    }
    // Runs after an empty capture as well, so the sequence still reaches its reset.
    DelaySetScreenshotState(kCaptureHold, State::SS_EXITING);
}

Vec2 CostumePhoto::ScreenToImagePosition(Vec2 screenPoint) {
    engine::ui::UiRect* r = renderTextureRootTransform.get();
    if (!r) return Vec2(0.0f);
    r->applyLayout();
    engine::ui::UiRect* parent = r->parentRect();
    const std::optional<Vec2> local = parent ? parent->screenToLocal(screenPoint) : std::nullopt;
    // With no parent or no hit the current position is returned, which leaves the picture where it
    // is.
    if (!local) return r->anchoredPos();
    // Moving the anchored position moves the pivot by as much in the parent's space.
    const Vec3 at = r->object().transform().localPosition();
    // With the image at local (10, 20) and the wanted point at (10, 120), the anchored position
    // grows by (0, 100).
    return r->anchoredPos() + (*local - Vec2(at.x, at.y));
}

void CostumePhoto::PlacePicture(Vec2 position, float scale, float angle) {
    engine::ui::UiRect* r = renderTextureRootTransform.get();
    if (!r) return;
    r->setAnchoredPos(position);
    r->setScale(Vec3(scale, scale, 1.0f));
    r->setRotationZ(angle);
}

int CostumePhoto::GetComboBitwise(const std::vector<ItemRef>& available, const EquippableItem* hat,
                                  const EquippableItem* body, const EquippableItem* prop) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < available.size(); ++i) {
        const EquippableItem* at = available[i].get();
        // Skipping empty entries also keeps an empty worn slot from matching one of them.
        if (!at) continue;
        // Counted from 1 so that the first item adds something too: items at positions 1, 3 and 5
        // give 1 + 9 + 25 = 35.
        const float p = static_cast<float>(i + 1);
        for (const EquippableItem* worn : {hat, body, prop})
            if (worn == at) sum += p * p;
    }
    return engine::math::roundHalfEven(sum);
}

std::vector<int> CostumePhoto::CreateBitwiseArray(const std::vector<ItemRef>& available) {
    auto of = [&](ItemType type) {
        std::vector<const EquippableItem*> out;
        for (const ItemRef& i : available)
            if (i && i->type == type) out.push_back(i.get());
        return out;
    };
    const auto hats = of(ItemType::IT_Hat), outfits = of(ItemType::IT_Outfit), props = of(ItemType::IT_Prop);
    std::vector<int> table;
    table.reserve(hats.size() * outfits.size() * props.size());
    // The prop changes fastest: with 2 hats, 2 outfits and 3 props, the second hat with the first
    // outfit and prop is cell 7, after the six of the first hat.
    for (const EquippableItem* h : hats)
        for (const EquippableItem* o : outfits)
            for (const EquippableItem* p : props) table.push_back(GetComboBitwise(available, h, o, p));
    return table;
}

int CostumePhoto::GetBitwiseIndex(const std::vector<int>& table, int value) {
    const auto it = std::find(table.begin(), table.end(), value);
    // Adding 1 keeps 0 free to mean that the value is not in the table.
    return it == table.end() ? 0 : static_cast<int>(it - table.begin()) + 1;
}

int CostumePhoto::GetBitwiseIndex(const EquippableItem* hat, const EquippableItem* body, const EquippableItem* prop) {
    const std::vector<ItemRef>& available = ItemManagement::AvailableItems();
    // The table is built once, but the worn items are valued against the current list on each
    // call, so the order of that list must not change after the first photo.
    if (!_bitwiseBuilt) {
        bitwiseArray = CreateBitwiseArray(available);
        _bitwiseBuilt = true;
    }
    return GetBitwiseIndex(bitwiseArray, GetComboBitwise(available, hat, body, prop));
}

// 7 becomes "No. 0007", while 12345 keeps all five digits.
std::string CostumePhoto::Caption(int number) { return engine::text::format("No. {0:D4}", number); }
