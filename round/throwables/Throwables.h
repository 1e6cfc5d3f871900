// The throwables' templates, and the throw that a worn full costume makes when the conductor points
// at a tapped point: a loo roll (UNDIES) and a donut (DESKJOB) pushed once, a basketball (BALLER), a
// parcel (DELIVERY) or a present (SANTA) launched on an arc through the point.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "wardrobe/CostumeFlag.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class Throwables {
  public:
    static constexpr const char* kLooRoll = "Throwable_LooRoll";
    static constexpr const char* kDonut = "Throwable_Donut";
    static constexpr const char* kBasketball = "Throwable_Basketball";
    static constexpr const char* kParcel = "Throwable_Parcel";
    static constexpr const char* kPresentRed = "Throwable_PresentRed";
    static constexpr const char* kPresentGreen = "Throwable_PresentGreen";

    static void RegisterAll(engine::World& world);

    // The throw of the costume from the hand toward target; direction is the conductor's pointing
    // direction (flat, 5 long) and facing his rotation. nullptr when the costume throws nothing.
    static engine::SceneObject* ThrowFor(CostumeFlag costume, const engine::Vec3& hand, const engine::Vec3& target,
                                         const engine::Vec3& direction, const engine::Quat& facing,
                                         engine::Collider* thrower = nullptr);
};
