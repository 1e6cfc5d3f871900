/*
 * Eases the global time scale and fixed step down and back. SlowMotionSequence runs the phases by
 * setting flags and targets, and onFrame does the gradual movement while a flag is set; the
 * sequence also mutes sounds for the slow phase. Waits and easing use real time, since scaled time
 * would stretch as the scale falls.
 */
#include "round/WorldTimeManager.h"

#include <algorithm>

#include "core/Extensions.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "round/SoundManager.h"

namespace {
ENGINE_STATIC_RESET([] { WorldTimeManager::sharePaused = false; });

float easeTowards(float current, float target, float share) {
    return current + (target - current) * share;
}
}  // namespace

void WorldTimeManager::TriggerSlowMotion(float duration, float slowAmount) {
    _slowFactor = slowAmount;
    _slowDuration = duration;
    // A trigger during a running sequence keeps the normal values remembered by the first one.
    const bool running = IsSlowed();
    if (_slowMotionCoroutine) stopRoutine(_slowMotionCoroutine);
    if (!running) {
        lastTimescale = engine::Time::scale();
        lastFixedTimeDelta = engine::Time::fixedStep();
    }
    _slowMotionCoroutine = startRoutine(SlowMotionSequence());
}

engine::Routine WorldTimeManager::SlowMotionSequence() {
    MuteSounds(true);
    engine::Log::info("Playing Slow Mo Intro");
    if (slowMoInSFX) slowMoInSFX->Play();
    if (slowMoOutSFX) slowMoOutSFX->Play();
    _targetTimeScale = _slowFactor;
    // The step shrinks with the scale: 0.02 at a factor of 0.05 gives 0.001, so the number of
    // steps per real second stays the same.
    _targetFixedDeltaTime = lastFixedTimeDelta * _slowFactor;
    _returnToNormal = false;
    _slowDown = true;
    co_await Extensions::WaitForRealSeconds(_slowDuration);
    _slowDown = false;
    _returnToNormal = true;
    MuteSounds(false);
    co_await Extensions::WaitForRealSeconds(returnDuration);
    // Easing only nears the target: at 60 frames a second, 0.3 s leaves about a fifth of the gap,
    // which this closes exactly.
    engine::Time::setScale(lastTimescale);
    engine::Time::setFixedStep(lastFixedTimeDelta);
    _returnToNormal = false;
}

void WorldTimeManager::onFrame() {
    const bool easeIn = _slowDown && !sharePaused;
    if (!easeIn && !_returnToNormal) return;
    const float scaleTarget = easeIn ? _targetTimeScale : lastTimescale;
    const float stepTarget = easeIn ? _targetFixedDeltaTime : lastFixedTimeDelta;
    const float frameShare = std::clamp(engine::Time::unscaledDelta() * kEaseRate, 0.0f, 1.0f);
    const float stepShare = std::clamp(engine::Time::unscaledFixedStep() * kEaseRate, 0.0f, 1.0f);
    engine::Time::setScale(easeTowards(engine::Time::scale(), scaleTarget, frameShare));
    engine::Time::setFixedStep(easeTowards(engine::Time::fixedStep(), stepTarget, stepShare));
}

// The ambience plays on through the slow motion; everything else is silenced.
void WorldTimeManager::MuteSounds(bool mute) {
    const SoundManager* manager = SoundManager::Instance();
    const AmbientSound* ambience = manager ? manager->GetAmbience() : nullptr;
    const engine::SoundPlayer* keep = ambience ? ambience->GetAmbienceInstance() : nullptr;
    // With no ambience, keep is null and muting reaches every player found; unmuting takes in keep
    // as well.
    for (engine::SoundPlayer* p : engine::Scene::findAll<engine::SoundPlayer>(engine::Inactive::Include))
        if (!mute || p != keep) p->setMute(mute);
}
