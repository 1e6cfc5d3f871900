// A thrown figure's active ragdoll: the conductor at a game over, or a driver thrown out of a crashed
// car. Thirteen bodies and two hands held by six-axis joints whose angular drives hold a pose (strong
// springs) or let the body go limp (a weak one); a fling sends it off with its shown props and loose
// accessories flying on their own.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Joint6.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Body;
class SceneObject;
}  // namespace engine
class CostumeSetter;

// The objects that come off a flung ragdoll (a driver's cap, the conductor's hat).
class ConductorAccessories : public engine::Component {
  public:
    std::vector<engine::Handle<engine::SceneObject>> accessories;

    // Each shown accessory is detached, given a body and a box and pushed by F; gone after destroyDelay.
    void ReleaseAccessories(float destroyDelay, const engine::Vec3& force);
};

class RagdollController_Conductor : public engine::Component {
  public:
    static constexpr int kParts = 13;
    static constexpr float kFlingLift = 1.4f;
    static constexpr float kLooseMass = 10.0f;
    static constexpr float kPropLifetime = 5.0f;
    static constexpr float kAccessoryLifetime = 7.0f;
    static constexpr float kGrowSpeed = 5.0f;
    // A limp figure whose parts all stay under these speeds this long is put to sleep.
    static constexpr float kStillSpeed = 0.25f;  // m/s
    static constexpr float kStillSpin = 1.5f;    // rad/s
    static constexpr float kSettleSeconds = 0.5f;

    // Root, Body, Head, UpperRightArm, LowerRightArm, UpperLeftArm, LowerLeftArm, UpperRightLeg,
    // LowerRightLeg, UpperLeftLeg, LowerLeftLeg, RightFoot, LeftFoot.
    std::array<engine::Handle<engine::SceneObject>, kParts> Ragdoll_Parts;
    engine::Handle<engine::Body> RightHand, LeftHand;
    engine::Handle<engine::SceneObject> COMP;
    float balanceStrength = 5000.0f;
    float coreStrength = 1500.0f;
    float limbStrength = 500.0f;
    static constexpr float kDriveOffStrength = 5.0f;
    engine::Handle<CostumeSetter> costumeSetter;
    bool balanced = true;
    bool ResetPose = false;
    bool isRagdoll = false;
    engine::Vec3 CenterOfMassPoint{0.0f};
    engine::JointDrive BalanceOn, PoseOn, CoreStiffness, DriveOff;
    engine::Handle<engine::SceneObject> mouth;
    std::shared_ptr<const QvLib::SFXGroup> collisionSoundBank;
    engine::Handle<ConductorAccessories> accessories;
    bool scaleOnSpawn = false;
    engine::Vec3 originalScale{1.0f};

    void onCreated() override;
    void onFrame() override;

    virtual void ActivateRagdoll();
    void DeactivateRagdoll();
    void ResetForces();
    // A fling away from pos with this strength.
    virtual void AddForce(const engine::Vec3& pos, float force);
    virtual void ToggleMouthVisibility(bool visible);
    void SetKinematic(bool value);

    engine::Body* PartBody(int index) const;
    engine::Joint6* PartJoint(int index) const;
    // The fling's push before the root's lift factor: sideways halved, up by a draw in [0.4, 0.75].
    static engine::Vec3 FlingForce(const engine::Vec3& from, const engine::Vec3& root, float force, float upDraw);

  private:
    void PlayerSetup();
    void IgnoreOwnContacts();
    void SetDrive(int index, const engine::JointDrive& drive);
    void SetHandDrives(const engine::JointDrive& drive);
    void UpdateCentreOfMass();
    void SettleWhenStill(float dt);

    std::array<engine::Quat, kParts> _targets{};
    float _stillFor = 0.0f;
    engine::Vec3 LocalRootPosition{0.0f};
    engine::Quat LocalRootRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
