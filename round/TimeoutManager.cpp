/*
 * Runs the timeout meter over the conductor. Entering play resets and shows it; each score change
 * moves it one step, and at the target _canPress lets the player tap the ring. StartTimeout then
 * stops the traffic, changes the conductor's costume and sets _triggered; onFrame counts _timer up
 * until FinishTimeout undoes this. _canPress and _triggered are never both set. Reset is the
 * shared way back to an empty meter, called at the start and end of a timeout and on state
 * changes, so the order of the steps around it matters.
 */
#include "round/TimeoutManager.h"

#include <algorithm>
#include <string>

#include "core/BuildOptions.h"
#include "core/EventManager.h"
#include "core/GameMode_Base.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Particles.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "core/ConductorVO.h"
#include "core/TutorialTapIndicator.h"
#include "progression/JobManager.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "round/SmoothCamera.h"
#include "traffic/VehicleManager.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeFlag.h"
#include "wardrobe/CostumeSkillManager.h"
#include "wardrobe/EyeVariation.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;
using engine::Color;
using engine::Vec2;
using Ease = QvLib::QvTween::EaseType;

namespace {

constexpr float kRingSize = 300.0f;
constexpr float kBurstScale = 30.0f;

bool TestMode() { return BuildOptions::ActiveIsTestMode(); }

void Play(const TimeoutManager::SoundGroup& g) {
    if (g) g->Play();
}

engine::ui::UiImage& Ring(engine::World& world, engine::SceneObject& parent, const char* name, const char* sprite,
                          float size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(size));
    auto& img = o.add<engine::ui::UiImage>();
    img.setSprite(sprite);
    img.setCatchesTaps(false);
    return img;
}

// Sparkles round the conductor, in the world under the top-down camera.
engine::Particles& Sparkles(engine::World& world, const char* name, bool loop, const Color& colour) {
    // loop picks between two effects: a steady ring of 90 sparkles a second for the start of a
    // timeout, or a single throw of 40 cubes for a finished job.
    auto& p = world.create(name).add<engine::Particles>();
    auto& s = p.settings();
    s.loop = loop;
    s.playOnCreate = false;
    s.duration = loop ? 1.0f : 0.2f;
    s.ratePerSecond = loop ? 90.0f : 0.0f;
    s.burst = loop ? 12 : 40;
    s.startLifetimeMin = 0.5f;
    s.startLifetimeMax = 1.1f;
    s.startSpeedMin = loop ? 0.5f : 4.0f;
    s.startSpeedMax = loop ? 2.0f : 8.0f;
    s.startSizeMin = 0.25f;
    s.startSizeMax = 0.5f;
    s.startColor = colour;
    s.endColor = Color{colour.r, colour.g, colour.b, 0.0f};
    s.shapeRadius = loop ? 1.5f : 0.6f;
    s.gravity = loop ? 0.0f : 0.4f;
    s.look = loop ? engine::ParticleLook::Billboard : engine::ParticleLook::Cube;
    return p;
}

constexpr float kSparkleHeight = 3.0f;

}  // namespace

TimeoutManager* TimeoutManager::Instance() { return engine::Singleton<TimeoutManager>::get(); }

int TimeoutManager::TargetFor(float chargeSpeed, bool jobOverride) {
    // A job's fixed target wins over the costume. Otherwise the multiplier scales the base, so 0.5
    // halves the number of scores needed.
    if (jobOverride) return kJobTarget;
    return engine::math::roundHalfEven(chargeSpeed * static_cast<float>(kBaseTarget));
}

TimeoutManager& TimeoutManager::Build(engine::World& world, engine::SceneObject& canvasRoot) {
    // The manager stays active to hear the state changes; the meter under it shows and hides.
    engine::SceneObject& holder = world.create("Timeout", &canvasRoot);
    holder.add<engine::ui::UiRect>().fillParent();
    // The handles below are filled in after the component is added, so code that runs before then
    // finds them empty and has to test each one, as Reset does.
    auto& mgr = holder.add<TimeoutManager>();
    engine::SceneObject& root = world.create("TimeoutMeter", &holder);
    auto& rect = root.add<engine::ui::UiRect>();
    // Anchored at the canvas's zero corner, so FollowConductor can place it straight from a screen
    // position.
    rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
    rect.setSizeDelta(Vec2(kRingSize));
    mgr._rootTransform = root;
    mgr._outerRingBG = Ring(world, root, "Background", "Ring", kRingSize);
    auto& fill = Ring(world, root, "Fill", "Ring", kRingSize);
    fill.setKind(engine::ui::UiImageKind::Filled);
    fill.setFillMethod(engine::ui::UiFillMethod::Radial360);
    fill.setFillOrigin(engine::ui::UiFillOrigin::Top);
    fill.setFillAmount(0.0f);
    mgr._outerRingFill = fill;
    auto& burst = Ring(world, root, "Burst", "Ring", kRingSize);
    burst.setColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    burst.object().setActive(false);
    mgr._expandingRing = burst;
    auto& flash = Ring(world, root, "Flash", "Circle", kRingSize * 0.8f);
    flash.object().setActive(false);
    mgr._postPulseImage = flash;
    // The ring itself takes the tap; the middle stays the road's (the conductor and the cars).
    auto& hit = root.add<engine::ui::UiImage>();
    hit.setSprite("Ring");
    // Fully clear: this image is here to catch the tap, while the rings above do the drawing and
    // let taps pass.
    hit.setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The click holds a handle and not a reference, so a press after the manager is gone does
    // nothing.
    const engine::Handle<TimeoutManager> self(mgr);
    auto& button = root.add<engine::ui::UiButton>();
    button.click().add([self] {
        if (TimeoutManager* m = self.get()) m->OnButtonPress();
    });
    mgr._button = button;
    mgr._expandingRingPS = Sparkles(world, "TimeoutSparkles", true, Color{1.0f, 0.95f, 0.55f, 1.0f});
    mgr.taskCompleteParticles = Sparkles(world, "JobSparkles", false, Color{0.45f, 1.0f, 0.55f, 1.0f});
    mgr.tutorialTapIndicator = TutorialTapIndicator::Build(world, canvasRoot);
    mgr.triggerTimeout_SFX = QvLib::SFXGroup::LoadNamed("WhistleConductor");
    mgr.loopTimeout_SFX = QvLib::SFXGroup::LoadNamed("TimeOutMusic");
    mgr.endTimeout_SFX = QvLib::SFXGroup::LoadNamed("WhistleReferee");
    mgr._availableTimeout_SFX = QvLib::SFXGroup::LoadNamed("Combo");
    mgr._unavailableTimeout_SFX = QvLib::SFXGroup::LoadNamed("UI_Error");
    return mgr;
}

void TimeoutManager::onCreated() {
    engine::Singleton<TimeoutManager>::claim(*this, engine::SingletonPolicy::DestroyComponent);
    Reset(true);
    if (engine::SceneObject* r = _rootTransform.get()) r->setActive(false);
}

void TimeoutManager::onEnabled() {
    // Both subscriptions must be removed in onDisabled, or the delegates would go on calling a
    // disabled manager.
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &TimeoutManager::OnGameStateChange);
    JobManager::onJobLevelUpdateDelegate.add(this, &TimeoutManager::OnJobLevel);
}

void TimeoutManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &TimeoutManager::OnGameStateChange);
    JobManager::onJobLevelUpdateDelegate.remove(this, &TimeoutManager::OnJobLevel);
}

void TimeoutManager::onFirstFrame() {
    // Must come before Reset, which writes the stored radius back into the ring; the other way
    // round, the radius set in Build could be lost.
    if (engine::Particles* ring = _expandingRingPS.get()) _expandingRingDefaultRadius = ring->settings().shapeRadius;
    Reset(true);
    if (engine::SceneObject* r = _rootTransform.get()) r->setActive(false);
    if (engine::Particles* p = taskCompleteParticles.get()) p->stop();
}

void TimeoutManager::OnJobComplete() {
    engine::Particles* p = taskCompleteParticles.get();
    if (!p) return;
    p->stop();
    p->play();
}

bool TimeoutManager::Shown() const {
    const engine::SceneObject* r = _rootTransform.get();
    return _isEnabled && r && r->activeOwn();
}

float TimeoutManager::FillAmount() const {
    const engine::ui::UiImage* f = _outerRingFill.get();
    return f ? f->fillAmount() : 0.0f;
}

void TimeoutManager::Reset(bool resetColours) {
    // Below zero means no flash is running, and onFrame skips its fade.
    _postPulseTimer = -0.1f;
    if (engine::ui::UiImage* flash = _postPulseImage.get()) {
        flash->object().setActive(false);
        flash->object().transform().setLocalScale(engine::Vec3(1.0f));
    }
    _timeSinceLastPulse = 0.0f;
    _currentScore = 0;
    _timer = 0.0f;
    _canPress = false;
    _triggered = false;
    const JobManager* jobs = JobManager::Instance();
    const bool jobOverride = jobs && jobs->OverrideTimerBasedOnJob();
    // Read anew at each Reset, from the skills and job in force at that moment; a change in
    // between has no effect on the target until the next one.
    _targetScore = TargetFor(CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_TIMEOUT_CHARGESPEED_MORE), jobOverride);
    engine::Log::info(std::string("Overriding target timer score to: ") + (jobOverride ? "True" : "False"));
    engine::Log::info("[ TimeoutManager ] Meter Target: " + std::to_string(_targetScore));
    _timerMax = CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_TIMEOUT_DURATION_MORE) * kBaseDuration;
    engine::Log::info("[ TimeoutManager ] Meter Active Duration: " + engine::text::floatText(_timerMax));
    if (resetColours) {
        if (engine::ui::UiImage* f = _outerRingFill.get()) f->setColor(c_available);
        if (engine::ui::UiImage* b = _outerRingBG.get()) b->setColor(c_unavailable);
    }
    if (engine::ui::UiImage* burst = _expandingRing.get()) {
        // The tween goes first; left running, it would go on scaling the ring after the scale is
        // put back to 1.
        QvLib::QvTween::DestroyTweens(burst->object());
        burst->object().setActive(false);
        burst->object().transform().setLocalScale(engine::Vec3(1.0f));
    }
    if (engine::Particles* ring = _expandingRingPS.get()) {
        ring->settings().shapeRadius = _expandingRingDefaultRadius;
        ring->stop();
    }
    // StartTimeout fills this list, so the loop puts the player's own items back after a timeout
    // and does nothing while the list is empty. It is cleared afterwards so that a later Reset
    // does not undo a new choice of costume.
    for (const EquippableItem* item : _previousItemsEquipped) ItemManagement::EquipItem(item, true, false, false);
    _previousItemsEquipped.clear();
    if (TutorialTapIndicator* tap = tutorialTapIndicator.get()) tap->Hide();
}

void TimeoutManager::OnScoreChange() {
    // Scores during a timeout, or while the ring waits for its tap, are not saved up for the next
    // meter.
    if (TestMode() || _triggered || _canPress) return;
    if (_currentScore == _targetScore) return;
    ++_currentScore;
    // Counts calls, not points: with a target of 3, the first two calls stop here and the third
    // fills the meter.
    if (_currentScore < _targetScore) return;
    // Only a job's short meter shows the hint.
    if (_targetScore == kJobTarget)
        if (TutorialTapIndicator* tap = tutorialTapIndicator.get()) {
            if (const Conductor_Static* c = GameMode_Zorvik::Conductor()) tap->SetWorldPosition(c->transform().position());
            tap->Show();
        }
    Play(_availableTimeout_SFX);
    _canPress = true;
    if (engine::ui::UiImage* f = _outerRingFill.get()) {
        f->setColor(c_canPress);
        f->setFillAmount(1.0f);
    }
    TriggerPostPulse();
    Pulse();
}

void TimeoutManager::OnButtonPress() {
    const GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    // Tested again here because onFrame updates the button only once a frame, and the state can
    // change in between.
    if (!mode || mode->gameState != GameState::GS_PLAYING || !_isEnabled || _triggered) return;
    if (_canPress) {
        StartTimeout();
    } else {
        Play(_unavailableTimeout_SFX);
    }
}

void TimeoutManager::StartTimeout() {
    EventManager::Raise(EventManager::TriggerTimeoutEvent);
    TriggerPostPulse();
    // Has to run before the lines that follow. It clears _triggered, it takes the duration from
    // the costume worn before the maestro's goes on, and it would put the saved items straight
    // back if it ran after they were stored.
    Reset(false);
    _triggered = true;
    if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance()) mode->OnTimeOutStart(false);
    if (VehicleManager* registry = VehicleManager::Instance()) {
        registry->DisableAllPatience();
        registry->ForceStopAllVehicles();
    }
    Play(triggerTimeout_SFX);
    Play(triggerTimeout_SFX_2);
    startRoutine(StartLoopSoon());
    startRoutine(VoiceSoon(ConductorVO::Line::continued));
    if (engine::ui::UiImage* burst = _expandingRing.get()) {
        burst->object().transform().setLocalScale(engine::Vec3(1.0f));
        burst->object().setActive(true);
        if (auto* r = burst->object().get<engine::ui::UiRect>()) QvLib::QvTween::TweenScale(*r, Ease::EaseIn, 0.4f, kBurstScale);
    }
    if (engine::Particles* ring = _expandingRingPS.get()) {
        ring->settings().shapeRadius = _expandingRingDefaultRadius;
        ring->play();
    }
    if (TutorialTapIndicator* tap = tutorialTapIndicator.get()) tap->Hide();
    for (const EquippableItem* worn : {ItemManagement::currentHat(), ItemManagement::currentProp(), ItemManagement::currentOutfit()})
        if (worn) _previousItemsEquipped.push_back(worn);
    if (const Costume* maestro = ItemManagement::CostumeFromFlag(CostumeFlag::MAESTRO))
        for (const auto& item : maestro->requiredItems) ItemManagement::EquipItem(item.get(), true, false, false);
    // After the maestro's hat, whose own eyes would replace the dreamy ones.
    if (Conductor_Static* c = GameMode_Zorvik::Conductor()) c->UpdateEyes(EyeVariation::EV_DREAMY);
    TriggerPostPulse();
    if (SmoothCamera* cam = Camera()) {
        cam->TriggerLinearZoom(kZoomIn, kZoomSeconds);
        startRoutine(ZoomBackSoon());
    }
}

SmoothCamera* TimeoutManager::Camera() {
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    return mode ? mode->camera.get() : nullptr;
}

engine::Routine TimeoutManager::StartLoopSoon() {
    co_await engine::wait::realSeconds(0.3f);
    // The timeout may have ended during the wait; music started then would play on after the
    // moment that should have stopped it.
    if (_triggered && loopTimeout_SFX) _audioSourceInstance = loopTimeout_SFX->Play();
}

engine::Routine TimeoutManager::VoiceSoon(ConductorVO::Line line) {
    co_await engine::wait::realSeconds(kVoiceDelay);
    ConductorVO::Play(line);
}

engine::Routine TimeoutManager::ZoomBackSoon() {
    // Lets the zoom in run its length, then eases the size back to 1 over the same time.
    co_await engine::wait::seconds(kZoomSeconds);
    if (SmoothCamera* cam = Camera()) cam->TriggerLinearZoom(1.0f, kZoomSeconds);
}

void TimeoutManager::FinishTimeout() {
    // Comes first: it ends the timeout, empties the meter and puts the player's items back, so the
    // eyes are reset below with the player's own costume on.
    Reset(true);
    Pulse();
    if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance()) mode->OnTimeOutEnd(false);
    if (VehicleManager* registry = VehicleManager::Instance()) {
        registry->EnableAllPatience(kPatienceBack);
        registry->ResumeVehicleMovement();
    }
    StopLoop();
    Play(endTimeout_SFX);
    Play(endTimeout_SFX_2);
    if (Conductor_Static* c = GameMode_Zorvik::Conductor()) c->ResetEyes();
    // Only after StopLoop, which stops all routines and would cancel this line before it was
    // spoken.
    startRoutine(VoiceSoon(ConductorVO::Line::take_a_bow));
}

void TimeoutManager::StopLoop() {
    // Stops more than the music: a loop about to start, a voice line and the zoom back are
    // cancelled too if still waiting.
    stopAllRoutines();
    if (engine::SoundPlayer* loop = _audioSourceInstance.get()) {
        loop->stop();
        engine::destroy(loop->object());
    }
    _audioSourceInstance.reset();
}

void TimeoutManager::TriggerPostPulse() {
    engine::ui::UiImage* flash = _postPulseImage.get();
    if (!flash) return;
    flash->setColor(Color{1.0f, 1.0f, 1.0f, 0.7f});
    flash->object().transform().setLocalScale(engine::Vec3(1.0f));
    flash->object().setActive(true);
    _postPulseTimer = kFlashSeconds;
}

void TimeoutManager::Pulse() {
    _timeSinceLastPulse = 0.0f;
    engine::SceneObject* r = _rootTransform.get();
    auto* rect = r ? r->get<engine::ui::UiRect>() : nullptr;
    if (!rect) return;
    // A pulse can begin during the last one, so old tweens are dropped and the scale set back to 1
    // before the new ones start.
    QvLib::QvTween::DestroyTweens(*rect);
    r->transform().setLocalScale(engine::Vec3(1.0f));
    QvLib::QvTween::TweenScale(*rect, Ease::EaseIn, 0.15f, 1.13f);
    // The shrink waits 0.16, just past the 0.15 of the growth, so the two do not pull against each
    // other; the whole pulse takes 0.31.
    QvLib::QvTween::TweenScale(*rect, Ease::EaseOut, 0.15f, 1.0f, {.setActive = true, .delay = 0.16f});
}

void TimeoutManager::UpdateFill(float realDt) {
    engine::ui::UiImage* fill = _outerRingFill.get();
    if (!fill) return;
    // Closes a share of the gap each frame: at 0.02 seconds that is a tenth, so a fill going from
    // 0 to 1 reads 0.1, then 0.19. The clamp keeps a frame longer than 0.2 seconds from
    // overshooting.
    const float k = std::clamp(realDt * 5.0f, 0.0f, 1.0f);
    float target = _targetScore > 0 ? static_cast<float>(_currentScore) / static_cast<float>(_targetScore) : 0.0f;
    if (_triggered) {
        // f is the share of the timeout gone, and the ring drains as it grows: 3 of 12 seconds
        // gives 0.25 and a target of 0.75. A zero length counts as finished and avoids the
        // division.
        const float f = _timerMax > 0.0f ? _timer / _timerMax : 1.0f;
        target = 1.0f - f;
        // Two blends that meet at the second colour: f of 0.25 lies halfway from first to second,
        // 0.75 halfway from second to third.
        const Color c = f < 0.5f ? Color::lerp(c_triggered_firstColour, c_triggered_secondColour, 2.0f * f)
                                 : Color::lerp(c_triggered_secondColour, c_triggered_thirdColour, 2.0f * (f - 0.5f));
        fill->setColor(Color{c.r, c.g, c.b, c_available.a});
    }
    fill->setFillAmount(fill->fillAmount() + (target - fill->fillAmount()) * k);
}

void TimeoutManager::UpdateParticleRing(float dt) {
    engine::Particles* ring = _expandingRingPS.get();
    if (!ring || !ring->isEmitting()) return;
    // The sparkles belong to the opening quarter: in a 12 second timeout they stop after the third
    // second.
    if (_timerMax > 0.0f && _timer / _timerMax > 0.25f) {
        ring->stop();
        return;
    }
    float& radius = ring->settings().shapeRadius;
    radius += (kParticleRingReach - radius) * std::clamp(dt * 3.0f, 0.0f, 1.0f);
}

void TimeoutManager::FollowConductor() {
    const Conductor_Static* c = GameMode_Zorvik::Conductor();
    if (c)
        for (engine::Particles* p : {_expandingRingPS.get(), taskCompleteParticles.get()})
            if (p) {
                const engine::Vec3 at = c->transform().position();
                p->transform().setPosition(engine::Vec3(at.x, kSparkleHeight, at.z));
            }
    const engine::Camera* cam = engine::Camera::main();
    engine::SceneObject* r = _rootTransform.get();
    auto* rect = r ? r->get<engine::ui::UiRect>() : nullptr;
    const engine::ui::UiCanvas* canvas = rect ? rect->rootCanvas() : nullptr;
    // The scale is a divisor below, so zero or less leaves the meter where it was.
    if (!c || !cam || !rect || !canvas || canvas->scale() <= 0.0f) return;
    const engine::Vec3 screen = cam->worldToScreen(c->transform().position());
    // Screen pixels to canvas units: at a scale of 2, a conductor at 600, 400 puts the meter at
    // 300, 200.
    rect->setAnchoredPos(Vec2(screen.x, screen.y) / canvas->scale());
}

void TimeoutManager::onFrame() {
    // Real time drives the timeout and its fill, so a slowed game clock does not make it longer;
    // the flash and the sparkle ring use the game clock.
    const float real = engine::Time::unscaledDelta();
    const float dt = engine::Time::delta();
    if (_triggered && _timer < _timerMax) {
        _timer += real;
        // At or past the length: a timer landing exactly on it would otherwise never finish.
        if (_timer >= _timerMax) FinishTimeout();
    }
    UpdateFill(real);
    FollowConductor();
    UpdateParticleRing(dt);
    // Until it is full the ring lets taps through to the cars crossing the middle.
    if (engine::ui::UiButton* b = _button.get()) b->setInteractable(_isEnabled && _canPress && !_triggered);
    if (_canPress && !_triggered) {
        _timeSinceLastPulse += dt;
        if (_timeSinceLastPulse > 1.0f) Pulse();
    }
    engine::ui::UiImage* flash = _postPulseImage.get();
    if (flash && _postPulseTimer > 0.0f) {
        _postPulseTimer -= dt;
        // p goes from 0 to 1 over the flash: halfway, the alpha is 0.375 and the scale 1.4.
        const float p = std::clamp(1.0f - _postPulseTimer / kFlashSeconds, 0.0f, 1.0f);
        flash->setColor(Color{1.0f, 1.0f, 1.0f, 0.75f - 0.75f * p});
        flash->object().transform().setLocalScale(engine::Vec3(1.0f + 0.8f * p));
        if (_postPulseTimer < 0.0f) flash->object().setActive(false);
    }
}

void TimeoutManager::OnGameStateChange(GameState, GameState newState) {
    engine::Log::info(std::string("GameState Change Reported To Timeout: ") + std::string(BriskoTools::ToString(newState)));
    if (newState != GameState::GS_PLAYING) {
        Reset(true);
        engine::Log::info("Disabled Timeout UI..");
        _isEnabled = false;
        StopLoop();
        if (engine::SceneObject* r = _rootTransform.get()) {
            // Pulse's delayed tween carries setActive and could otherwise show the meter again
            // after it is hidden.
            if (auto* rect = r->get<engine::ui::UiRect>()) QvLib::QvTween::DestroyTweens(*rect);
            r->setActive(false);
        }
    } else if (!TestMode()) {
        // Play begins with an empty meter whichever state it comes from, so progress made before
        // leaving play is not kept.
        Reset(true);
        _isEnabled = true;
        if (engine::SceneObject* r = _rootTransform.get()) r->setActive(true);
    }
    // Sent on each change of state, into play as well, whether or not a timeout was running;
    // FinishTimeout passes false instead.
    if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance()) mode->OnTimeOutEnd(true);
}
