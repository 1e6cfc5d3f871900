/*
 * Shows one eye style at a time and blinks by swapping its open renderers for its closed ones.
 * UpdateEyesTarget hides the gathered renderers, stops the old blink, chooses the two target sets
 * and starts a new one. While the object is inactive a request is only noted, and onFrame carries
 * it out later.
 */
#include "wardrobe/Conductor_Eyes.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace {

const char* StyleName(EyeVariation v) {
    switch (v) {
        case EyeVariation::EV_DEFAULT: return "EV_DEFAULT";
        case EyeVariation::EV_ZOMBIE: return "EV_ZOMBIE";
        case EyeVariation::EV_BIG: return "EV_BIG";
        case EyeVariation::EV_DREAMY: return "EV_DREAMY";
        case EyeVariation::EV_BEAUTY: return "EV_BEAUTY";
        case EyeVariation::EV_NONE: return "EV_NONE";
    }
    return "EV_DEFAULT";
}

bool Assigned(const Conductor_Eyes::RendererSet& s) { return !s.empty(); }

}  // namespace

void Conductor_Eyes::onCreated() {
    _eyeVariation = EyeVariation::EV_DEFAULT;
    _allEyeRenderers.clear();
    for (const RendererSet* s : {&eyesClosed, &eyesOpen, &eyesZombieOpen, &eyesZombieClosed, &eyesBigOpen,
                                 &eyesBigClosed, &eyesSleepyOpen, &eyesSleepyClosed, &eyesBeautyOpen,
                                 &eyesBeautyClosed})
        _allEyeRenderers.insert(_allEyeRenderers.end(), s->begin(), s->end());
    // The negative multiplier leaves the blink speed as it is.
    UpdateEyesTarget(EyeVariation::EV_DEFAULT, -1.0f);
}

void Conductor_Eyes::onFrame() {
    if (!_queuedUpdateEyes) return;
    engine::Log::info(std::string("Executing queued eye update to ") + StyleName(_eyeVariation));
    // Cleared before the call, which may set it again if the object is inactive.
    _queuedUpdateEyes = false;
    UpdateEyesTarget(_eyeVariation, -1.0f);
}

void Conductor_Eyes::Show(const RendererSet& set, bool on) {
    for (const auto& h : set)
        if (engine::MeshVisual* v = h.get()) v->setEnabled(on);
}

void Conductor_Eyes::UpdateEyesTarget(EyeVariation newVariation, float speedMultiplier) {
    // Stored before the inactive check, so of several requests made meanwhile the last one wins.
    _eyeVariation = newVariation;
    // Scales the pause between blinks: 2 doubles it. Zero or less keeps the earlier value.
    if (speedMultiplier > 0.0f) _speedMultiplier = speedMultiplier;
    if (!object().activeInScene()) {
        _queuedUpdateEyes = true;
        engine::Log::info("Eyes are inactive, queuing update.");
        return;
    }
    Show(_allEyeRenderers, false);
    // Without this the old routine would go on blinking beside the new one.
    if (_blink) stopRoutine(_blink);
    _blink = {};
    const RendererSet* open = &eyesOpen;
    const RendererSet* closed = &eyesClosed;
    switch (newVariation) {
        case EyeVariation::EV_ZOMBIE: open = &eyesZombieOpen, closed = &eyesZombieClosed; break;
        case EyeVariation::EV_BIG: open = &eyesBigOpen, closed = &eyesBigClosed; break;
        case EyeVariation::EV_DREAMY: open = &eyesSleepyOpen, closed = &eyesSleepyClosed; break;
        case EyeVariation::EV_BEAUTY: open = &eyesBeautyOpen, closed = &eyesBeautyClosed; break;
        // Null targets turn UpdateVisual into a no-op, so the eyes stay hidden.
        case EyeVariation::EV_NONE: _targetOpen = _targetClosed = nullptr; return;
        default: break;
    }
    // Each half falls back separately: a style with no closed set borrows the default one.
    _targetOpen = Assigned(*open) ? open : &eyesOpen;
    _targetClosed = Assigned(*closed) ? closed : &eyesClosed;
    UpdateVisual(true);
    if (!_targetOpen->empty() && !_targetClosed->empty() && _targetOpen->front() != _targetClosed->front())
        _blink = startRoutine(Blink());
}

void Conductor_Eyes::UpdateVisual(bool open) {
    if (!_targetOpen || !_targetClosed) return;
    // Hiding comes first, so a renderer found in both sets ends up visible.
    Show(open ? *_targetClosed : *_targetOpen, false);
    Show(open ? *_targetOpen : *_targetClosed, true);
}

// Never finishes by itself; UpdateEyesTarget stops it.
engine::Routine Conductor_Eyes::Blink() {
    co_await engine::wait::seconds(kFirstBlinkWait);
    for (;;) {
        co_await engine::wait::seconds(_speedMultiplier * engine::Random::shared().rangeF(kBlinkMin, kBlinkMax));
        UpdateVisual(false);
        co_await engine::wait::seconds(kClosedTime);
        UpdateVisual(true);
    }
}
