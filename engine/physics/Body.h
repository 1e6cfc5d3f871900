// A rigid body: mass, velocities, forces and freezes for its object and the colliders under it.
// Forces of every kind accumulate and apply at the next physics step (rules in PhysicsWorld.h).
#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRec;
}

// Force: dv = F/m*dt. Acceleration: dv = F*dt. Impulse: dv = F/m. VelocityChange: dv = F.
// Torques alike, with the world inverse inertia in place of 1/m.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes a body may not move along or turn about.
enum Freeze : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Body : public Component {
  public:
    static constexpr float kMinMass = 1e-7f;
    // Below both speeds for 2 s a body falls asleep (Bullet's own 0.8 m/s would stop a slowly
    // coasting car dead).
    static constexpr float kSleepSpeed = 0.1f;  // m/s
    static constexpr float kSleepSpin = 0.1f;   // rad/s
    static constexpr float kSleepDelay = 2.0f;  // s

    Body() = default;
    Body(const Body& other);
    ~Body() override;

    float mass() const { return mass_; }
    // Clamped to kMinMass.
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool kinematic() const { return kinematic_; }
    // Keeps the pose and zeroes both velocities.
    void setKinematic(bool on);
    uint32_t freeze() const { return freeze_; }
    void setFreeze(uint32_t flags);
    float maxAngularSpeed() const { return maxAngularSpeed_; }
    void setMaxAngularSpeed(float radiansPerSecond);
    // Apart: shares its sleep and wake-up only with bodies it touches, not with every body whose
    // bounds overlap its own, so a small thing lying still beside busy ones can sleep (off by default).
    bool restsApart() const { return restsApart_; }
    void setRestsApart(bool on) { restsApart_ = on; }
    // Firm: once asleep it holds what rests on it or leans against it as the ground would, without
    // sharing their wakefulness, and wakes (with every body jointed to it) when something touching it
    // moves against it or along it; off by default.
    bool restsFirm() const { return restsFirm_; }
    void setRestsFirm(bool on) { restsFirm_ = on; }
    float sleepSpeed() const { return sleepSpeed_; }
    float sleepSpin() const { return sleepSpin_; }
    // The speeds below which it counts as at rest; negative values are taken as 0.
    void setSleepSpeeds(float metresPerSecond, float radiansPerSecond);
    float sleepDelay() const { return sleepDelay_; }
    // Seconds below its sleep speeds before it sleeps, kSleepDelay at most (Bullet's own wait);
    // debris that lies still can sleep sooner. Negative values are taken as 0.
    void setSleepDelay(float seconds);

    // Kinematic: the last step's displacement over the step.
    Vec3 velocity() const;
    // Applies at once, wakes the body and keeps pending forces; kinematic bodies ignore it.
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s
    void setAngularVelocity(const Vec3& w);
    // Velocity of the body's material at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // In the object's local axes, unscaled, from the object's origin. Default: the volume
    // centroid of its colliders at uniform density.
    Vec3 localCentreOfMass() const;
    void setLocalCentreOfMass(const Vec3& p);
    void resetCentreOfMass();
    bool centreOfMassOverridden() const { return comOverridden_; }
    Vec3 worldCentreOfMass() const;
    // Principal moments of inertia about the centre of mass.
    Vec3 inertia() const;

    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void addLocalForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    // Also adds the torque (p - world centre of mass) x F of the same kind.
    void addForceAt(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    void addLocalTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    // Falloff and direction as listed in PhysicsWorld.h.
    void addExplosion(float force, const Vec3& centre, float radius, float lift = 0.0f,
                      ForceMode mode = ForceMode::Force);

    void sleep();
    void wakeUp();
    bool sleeping() const;

    // Union of the world boxes of its enabled solid colliders; empty box at the centre of mass if none.
    Bounds bounds() const;
    bool hasColliders() const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class PhysicsWorld;
    bool acceptFinite(const Vec3& v, const char* what) const;
    bool acceptFinite(float v, const char* what) const;
    void accumulate(std::array<Vec3, 4>& sums, const Vec3& v, ForceMode mode);
    void structureChanged();
    void wake();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    uint32_t freeze_ = FreezeNone;
    float maxAngularSpeed_ = 7.0f;
    bool restsApart_ = false;
    bool restsFirm_ = false;
    float sleepSpeed_ = kSleepSpeed;
    float sleepSpin_ = kSleepSpin;
    float sleepDelay_ = kSleepDelay;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 localCom_{0.0f};
    bool comOverridden_ = false;
    // Pending forces and torques per ForceMode, world space.
    std::array<Vec3, 4> forces_{};
    std::array<Vec3, 4> torques_{};
    bool pending_ = false;

    PhysicsWorld* world_ = nullptr;
    detail::BodyRec* rec_ = nullptr;
};

}  // namespace engine
