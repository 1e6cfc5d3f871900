// The game-over slow motion: time sinks towards a fraction of normal speed (the physics step with
// it), holds there for a span of real time, then eases back and snaps exactly to the values it had.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace QvLib {
class SFXGroup;
}

class WorldTimeManager : public engine::Component {
  public:
    // Of the gap to the target, per real second.
    static constexpr float kEaseRate = 5.0f;

    float returnDuration = 0.3f;
    std::shared_ptr<const QvLib::SFXGroup> slowMoInSFX, slowMoOutSFX;

    float _slowFactor = 0.05f;
    float _slowDuration = 0.0f;
    bool _returnToNormal = false;
    bool _slowDown = false;
    engine::RoutineHandle _slowMotionCoroutine;
    float lastTimescale = 1.0f;
    float lastFixedTimeDelta = 0.02f;
    float _targetTimeScale = 1.0f;
    float _targetFixedDeltaTime = 0.02f;
    // Set while a screenshot share holds time at 0: the easing into slow motion waits.
    static inline bool sharePaused = false;

    // duration in real seconds; slowAmount the time scale to sink to.
    void TriggerSlowMotion(float duration, float slowAmount);
    bool IsSlowed() const { return _slowDown || _returnToNormal; }

    void onFrame() override;

  private:
    engine::Routine SlowMotionSequence();
    void MuteSounds(bool mute);
};
