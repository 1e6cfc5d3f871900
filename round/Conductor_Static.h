// The traffic conductor in the crossroad's centre. A tap turns him toward it, he points, whistles with
// the worn prop's sound (pitched by a musical stripe), feeds the note to the song tracker, shows or
// throws his prop by the full costume worn and drops a tap effect. Between taps he idles; a car on the
// "Conductor2" layer knocks him aside and he rocks back to his post. A thrown ragdoll dressed like him
// stands in for him at a game over. While this component is enabled the player's taps reach the cars.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/EyeVariation.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Body;
class Camera;
class SceneObject;
class SoundPlayer;
}  // namespace engine
class Conductor_Eyes;
class CostumeSetter;
class EquippableItem;
class LookAtNearbyCars;
class RagdollController_Conductor;
class SongAchievementBank;
class SongTracker;

class Conductor_Static : public engine::Component {
  public:
    using Sound = std::shared_ptr<const QvLib::SFXGroup>;
    using Controller = std::shared_ptr<const engine::AnimatorController>;

    static constexpr float kPointTime = 0.4f;
    static constexpr float kTurnSpeed = 35.0f;
    static constexpr float kPropScaleSpeed = 6.0f;
    static constexpr float kIdleWaveChance = 0.25f;
    static constexpr float kKnockImpulse = 18.0f;
    static constexpr float kWobbleDegrees = 7.0f;
    static constexpr float kWobbleCycles = 3.0f;
    static constexpr float kCyborgHoldTime = 1.0f;
    static constexpr float kRayLength = 300.0f;
    static inline const engine::Vec3 kPost{0.0f, -0.25f, 0.0f};
    static constexpr float kPostYaw = 180.0f;

    engine::Handle<engine::SceneObject> visualComponents;
    engine::Handle<engine::Animator> animator;
    Controller anim_defaultController;
    Controller anim_musicOverrideController;
    std::string pointingAnimationString = "conduct_right";
    std::string waveAnimationString = "conduct_wave";
    Sound whistleSfx;
    Sound burpSFX;
    engine::Handle<engine::SceneObject> ragdollPrefab;
    engine::Handle<engine::SceneObject> _hatObject;
    std::vector<engine::Handle<CostumeReference>> _rightHandPropObjects, _leftHandPropObjects;
    float defaultPropScale = 0.75f;
    float animatedPropScale = 1.0f;
    bool _isEnabled = false;
    bool _isPointing = false;
    float _pointingTimer = 0.0f;
    engine::Vec3 _targetPointDirection{0.0f};
    // Where a knock's rock ends: his post, so he is back where every car's knock box reaches him.
    engine::Vec2 originalXZ{kPost.x, kPost.z};
    engine::Handle<LookAtNearbyCars> lookAtIK;
    // One scale root per hand.
    std::vector<engine::Handle<engine::SceneObject>> propScaleRoots;
    std::string lookAnimationTrigger = "conduct_lookaround";
    float minIdleTime = 2.0f;
    float maxIdleTime = 5.0f;
    float _currentIdleTimer = 0.0f;
    float _targetIdleTimer = 5.0f;
    float _targetIdleCooldownTimer = 10.0f;
    engine::Handle<Conductor_Eyes> _conductorEyes;
    std::shared_ptr<SongTracker> _songTracker;
    std::shared_ptr<const SongAchievementBank> songAchievementBank;
    Sound songCompleteJingle_High, songCompleteJingle_Med, songCompleteJingle_Low;
    bool _allowIdleAnim = true;
    bool hasLatestCollisionData = false;
    engine::Vec3 collisionNormal{0.0f};
    bool waitingToWeeble = false;
    bool weebling = false;
    engine::Vec3 startWeeblePos{0.0f};
    float weebleDelay = 1.5f;
    static constexpr float weebleDuration = 1.0f;
    float weebleTimer = 0.0f;
    engine::Handle<engine::SceneObject> looRollSpawnPos;
    engine::Handle<CostumeSetter> costumeSetter;
    float _cyborgTapTimer = 0.0f;
    bool _cyborgLoopTriggeredSFX = false;
    Sound _cyborgWindDownSFX, _cyborgLoopSFX;
    engine::Handle<engine::SoundPlayer> currentTriggeredSFX;
    engine::Handle<engine::SoundPlayer> cyborgLoopingSFX;
    // Template of the effect left where a tap hits the ground.
    engine::Handle<engine::SceneObject> tapParticles;
    engine::Handle<RagdollController_Conductor> activeRagdoll;
    // The camera's ray is cast against these layers for the whistle and the note.
    uint32_t whistleRayMask = 0;

    Conductor_Static();
    Conductor_Static(const Conductor_Static&) = default;

    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    // A car's knock box is a trigger, so it adds nothing to the car's mass: it meets him here.
    void onTriggerBegin(const engine::Collider& other) override;

    void OnGameStart() { StopCurrentWhistleSFX(); }
    void OnGameover() { StopCurrentWhistleSFX(); }
    // A tap hit a car or the ground at position; screenPoint in pixels; freshTap for a new touch.
    void TriggerPoint(const engine::Vec3& position, const engine::Vec2& screenPoint, bool freshTap);
    void TriggerWave();
    void TriggerIdleLook();
    void RotateY(float degrees);
    void SetHat(const EquippableItem* hat);
    void SetProp(const EquippableItem* prop);
    void SetBody(const EquippableItem*) {}
    void SetPropVisibility(bool visible);
    // The thrown conductor's ragdoll, or nullptr without a ragdoll template.
    RagdollController_Conductor* TriggerRagdoll(const engine::Vec3& position, float force);
    // The conductor shown again at his post; every thrown ragdoll gone.
    void ResetRagdoll();
    void TriggerMusicAnimation(bool on);
    void UpdateEyes(EyeVariation variation);
    void ResetEyes();
    void OnSongComplete(int coinAmount, bool playSFX);
    void TriggerSFX(float pitch);
    void StopCurrentWhistleSFX();
    void SetVisible(bool visible);
    void SetAllowIdleAnimations(bool allow) { _allowIdleAnim = allow; }
    bool IsPointing() const { return _isPointing; }
    bool IsEnabled() const { return _isEnabled; }
    bool _ShouldThrowCurrentProp() const;
    bool _CanShowProp() const;
    // The round calls these on idle and when play starts.
    void Wave() { TriggerWave(); }
    void LookAtCamera();
    // Dresses the model in the worn three items.
    void Dress();

  private:
    void TriggerAnimation(bool useProp, bool triggeredViaInput);
    void Turn(float dt);
    void PointingAndPropScale(float dt);
    void Wobble(float dt);
    // Knocked aside by hitter, its contact normal pointing from it towards him.
    void Knock(engine::Collider& hitter, const engine::Vec3& normal);
    void Idle(float dt);
    void CyborgRelease(float dt);
    void SetPropScale(float scale);
    void PlaceAtPost();
    void OnItemWorn(const EquippableItem& item);

    engine::Handle<engine::Body> body_;
};
