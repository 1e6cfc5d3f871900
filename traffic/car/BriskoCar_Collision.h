// A car's crash part: what a contact with another car does. A soft bump only makes sparks and a light
// sound; a hard hit empties the car's health, throws it with an explosion push, reports the crash and
// starts the car's death, which blows it apart into loose parts and may throw its driver out. Whether
// the crash ends the round is the traffic driver's call; this part only says whether it counts.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class Collider;
class MeshVisual;
class SceneObject;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}
class Zorvik_InputController;
class RagdollController_Conductor;

namespace BriskoTools {

class BriskoCar_Audio;
class BriskoCar_Root;

class BriskoCar_Collision : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    using ParticleTemplate = engine::Handle<engine::SceneObject>;

    static constexpr float kRecentContactSeconds = 0.5f;
    static constexpr float kHardHitDamage = 999.0f;
    static constexpr float kHitRadius = 1.2f;
    static constexpr float kHitLift = 7.0f;
    static constexpr float kPartsRadius = 2.0f;
    static constexpr float kPartsLift = 1.15f;
    static constexpr float kPartsSleepDelay = 0.5f;
    static constexpr float kCarryForce = 125.0f;
    static constexpr float kDriverDelay = 0.1f;
    static constexpr float kDriverHeight = 3.0f;
    static constexpr float kNoCollisionExplodeDelay = 0.1f;

    uint32_t vehicleLayerMask = 0;
    float maxHealth = 100.0f;
    float currHealth = 100.0f;
    float currentUnitHealth = 1.0f;
    // Contact speed above which a hit is hard.
    float defensivePower = 20.0f;
    float damageMultiplier = 0.5f;
    float explodedPartsLightness = 2.0f;
    bool isDead = false;
    // The other body's object and the seconds it stays "recent".
    std::map<engine::Handle<engine::SceneObject>, float> recentCollisions;

    ParticleTemplate hardHitParticles, weakHitParticles, otherCollParticles, explosionParticles,
        partExplosionParticles;
    SoundGroup sfxExplosion, sfxLightHit, sfxHeavyHit;
    bool doExplosionSFX = true;
    engine::Handle<BriskoCar_Audio> AudioController;
    engine::Handle<BriskoCar_Root> root;

    // Break-up.
    engine::Handle<engine::SceneObject> bodyPartsFolder;
    std::vector<engine::Handle<engine::SceneObject>> wheelRoots;
    std::vector<engine::Handle<engine::SceneObject>> enablePartsOnExplode;
    std::vector<engine::Handle<engine::SceneObject>> explodeParts;
    bool hideMainVisualOnExplode = false;
    engine::Handle<engine::MeshVisual> meshRenderer;
    float explodeTimer = 0.01f;
    bool hasExploded = false;
    float explodedPartsLifetime = 5.0f;

    std::vector<engine::Handle<engine::Collider>> colliders;
    bool _hasDisabledCollisions = false;
    // Drivers thrown out (templates).
    std::vector<engine::Handle<RagdollController_Conductor>> ragdollPrefabs;
    std::vector<engine::Handle<RagdollController_Conductor>> ragdollBallerinaPrefabs;

    // The hard contact that started this car's death, for the driver's crash record.
    std::optional<engine::Contact> deathContact;

    virtual void InitializeComponent(BriskoCar_Root& car);
    // Ages the recent contacts by the frame's step.
    virtual void UpdateFunction(float deltaTime);
    // collision may be null (a death without a contact).
    virtual void OnCarDeath(const engine::Contact* collision);
    void onContactBegin(const engine::Contact& contact) override;

    bool isAlive() const { return !isDead; }
    bool isDamaged() const { return currHealth < maxHealth; }
    // Every box collider of the car off, once.
    void DisableCollisions();
    bool HasDisabledCollisions() const { return _hasDisabledCollisions; }
    // Health emptied and the death started, with no collision that counts for the game over.
    void DisconnectCar();
    static void ReparentTransform(engine::SceneObject& child, engine::SceneObject& parent);

  private:
    struct Effects {
        std::vector<ParticleTemplate> particles;
        SoundGroup sound;
        bool hard = false;
    };
    Effects HandleNewContact(const engine::Contact& contact, BriskoCar_Root* other);
    bool Ignored(const Zorvik_InputController* mine, const Zorvik_InputController* theirs,
                 const BriskoCar_Root& other) const;
    void HardHit(const engine::Contact& contact, BriskoCar_Root& other, Effects& fx);
    void Die(const engine::Contact& contact, BriskoCar_Root& other, Zorvik_InputController* mine,
             Zorvik_InputController* theirs, const engine::Vec3& combinedVelocity);
    void PlayEffects(const Effects& fx, const engine::Vec3& point, const engine::SceneObject& otherObject);
    void CopyParticles(const ParticleTemplate& templ, const engine::Vec3& at, bool looping,
                       bool forMainDuration);
    engine::Routine ExplodeSequence(std::optional<engine::Contact> collision, float delay);
    engine::Routine ThrowDriver(engine::Contact collision);
    void BreakUp();
    engine::Body* CarBody() const;
    Zorvik_InputController* Driver() const;
};

}  // namespace BriskoTools
