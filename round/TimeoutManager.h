// The time-out meter: a ring around the conductor that fills one step per score report; once full a
// tap on it halts all traffic for a few real seconds while the conductor, in the maestro costume with
// dreamy eyes, conducts to music under a burst of sparkles and a short zoom; then every car gets its
// patience back and the worn items go back on, never storing either.
#pragma once
#include <memory>
#include <vector>

#include "core/ConductorVO.h"
#include "core/GameState.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace engine {
class Particles;
class SoundPlayer;
}
namespace QvLib {
class SFXGroup;
}
class EquippableItem;
class SmoothCamera;
class TutorialTapIndicator;

class TimeoutManager : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    static constexpr int kBaseTarget = 15;
    static constexpr int kJobTarget = 10;
    static constexpr float kBaseDuration = 8.0f;
    static constexpr float kPatienceBack = 0.8f;
    static constexpr float kFlashSeconds = 0.35f;
    static constexpr float kZoomIn = 1.05f;
    static constexpr float kZoomSeconds = 0.25f;
    static constexpr float kVoiceDelay = 0.25f;
    // The sparkles spread out this far (world units) in the first quarter of a time-out.
    static constexpr float kParticleRingReach = 30.0f;

    engine::Handle<engine::ui::UiImage> _outerRingFill, _outerRingBG, _expandingRing, _postPulseImage;
    engine::Handle<engine::SceneObject> _rootTransform;
    engine::Handle<engine::ui::UiButton> _button;
    engine::Handle<engine::Particles> _expandingRingPS, taskCompleteParticles;
    engine::Handle<TutorialTapIndicator> tutorialTapIndicator;
    engine::Color c_canPress{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color c_available{0.35f, 0.8f, 1.0f, 1.0f};
    engine::Color c_unavailable{0.1f, 0.12f, 0.2f, 0.45f};
    engine::Color c_triggered_firstColour{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color c_triggered_secondColour{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color c_triggered_thirdColour{0.0f, 0.0f, 1.0f, 1.0f};
    SoundGroup triggerTimeout_SFX, triggerTimeout_SFX_2, loopTimeout_SFX, endTimeout_SFX, endTimeout_SFX_2,
        _availableTimeout_SFX, _unavailableTimeout_SFX;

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
    float _expandingRingDefaultRadius = 1.0f;
    std::vector<const EquippableItem*> _previousItemsEquipped;
    engine::Handle<engine::SoundPlayer> _audioSourceInstance;

    static TimeoutManager* Instance();
    // The meter, hidden, on the in-round canvas; its sparkles in the world.
    static TimeoutManager& Build(engine::World& world, engine::SceneObject& canvasRoot);
    // The target a charge-speed multiplier makes: 15 x m, rounded half to even; 10 while a job asks.
    static int TargetFor(float chargeSpeed, bool jobOverride);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void OnButtonPress();
    void OnScoreChange();
    // A job was finished: the sparkles round the conductor go off again.
    void OnJobComplete();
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
    void UpdateParticleRing(float dt);
    static SmoothCamera* Camera();
    void OnJobLevel(int) { OnJobComplete(); }
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    engine::Routine StartLoopSoon();
    engine::Routine VoiceSoon(ConductorVO::Line line);
    engine::Routine ZoomBackSoon();
};
