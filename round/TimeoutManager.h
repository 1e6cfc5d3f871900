// The time-out meter: a ring around the conductor that fills one step per score report; once full a
// tap on it halts all traffic for a few real seconds while the conductor wears the maestro costume,
// then gives every car its patience back and puts the worn items back on, never storing either.
#pragma once
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace engine {
class SoundPlayer;
}
namespace QvLib {
class SFXGroup;
}
class EquippableItem;

class TimeoutManager : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    static constexpr int kBaseTarget = 15;
    static constexpr int kJobTarget = 10;
    static constexpr float kBaseDuration = 8.0f;
    static constexpr float kPatienceBack = 0.8f;
    static constexpr float kFlashSeconds = 0.35f;

    engine::Handle<engine::ui::UiImage> _outerRingFill, _outerRingBG, _expandingRing, _postPulseImage;
    engine::Handle<engine::SceneObject> _rootTransform;
    engine::Handle<engine::ui::UiButton> _button;
    engine::Color c_canPress{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color c_available{0.35f, 0.8f, 1.0f, 1.0f};
    engine::Color c_unavailable{0.1f, 0.12f, 0.2f, 0.45f};
    engine::Color c_triggered_firstColour{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color c_triggered_secondColour{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color c_triggered_thirdColour{0.0f, 0.0f, 1.0f, 1.0f};
    SoundGroup triggerTimeout_SFX, loopTimeout_SFX, endTimeout_SFX, _availableTimeout_SFX, _unavailableTimeout_SFX;

    int _targetScore = 10;
    int _currentScore = 0;
    bool _canPress = false;
    bool _triggered = false;
    bool _isEnabled = false;
    float _timerMax = kBaseDuration;
    float _timer = 0.0f;
    float _timeSinceLastPulse = 0.0f;
    float _postPulseTimer = -0.1f;
    float _fill = 0.0f;
    std::vector<const EquippableItem*> _previousItemsEquipped;
    engine::Handle<engine::SoundPlayer> _audioSourceInstance;

    static TimeoutManager* Instance();
    // The meter, hidden, on the in-round canvas.
    static TimeoutManager& Build(engine::World& world, engine::SceneObject& canvasRoot);
    // The target a charge-speed multiplier makes: 15 x m, rounded half to even; 10 while a job asks.
    static int TargetFor(float chargeSpeed, bool jobOverride);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void OnButtonPress();
    void OnScoreChange();
    bool Shown() const;
    float FillAmount() const;

  private:
    void Reset(bool resetColours);
    void StartTimeout();
    void FinishTimeout();
    void TriggerPostPulse();
    void Pulse();
    void StopLoop();
    void UpdateFill(float realDt);
    void FollowConductor();
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    engine::Routine StartLoopSoon();
};
