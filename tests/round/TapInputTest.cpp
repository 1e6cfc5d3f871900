// The player's taps: a ray from the main camera through the touch into the cars and the ground, a hit
// on a car's child collider resolved to its car.
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "round/Conductor_Static.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Reference.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// SetUp brings a single car to the crossroad and waits until its approach is over, so each test
// begins with a car that can be tapped but has not been released. The tests inject touches at
// screen points worked out from world positions and then mostly ask the driver whether the car was
// released. The first two also cast the ray themselves, to prove what the touch meets.
class TapInput : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        car = SpawnCar(CardinalDirection::CD_South, true, 0.15f);
        ASSERT_TRUE(RunUntil([&] { return !driver(*car)->IsApproachingCrossroad(); }, 20.0));
        frames(32);
    }
    Vec2 CarPoint() const { return screenOf(car->transform().position()); }

    Car* car = nullptr;
};

TEST_F(TapInput, ARayOnACarHitsAChildColliderThatLeadsToTheCar) {
    const engine::Ray ray = engine::Camera::main()->screenRay(CarPoint());
    const auto hit = engine::Physics::raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                              mode().vehicleAndGroundLayerMask);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->object.get(), &car->object()) << "the car's colliders sit on child objects";
    EXPECT_EQ(BriskoTools::BriskoCar_Reference::Resolve(hit->object.get()), car);
    tapAt(CarPoint());
    EXPECT_TRUE(driver(*car)->IsReleased());
    EXPECT_TRUE(driver(*car)->WasTriggeredByPlayer());
}

TEST_F(TapInput, ATapOnTheGroundLeavesTheCarsAlone) {
    const Vec2 grass = screenOf(engine::Vec3(-8.0f, 0.0f, -12.0f));
    const engine::Ray ray = engine::Camera::main()->screenRay(grass);
    const auto hit = engine::Physics::raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                              mode().vehicleAndGroundLayerMask);
    // A ray that met nothing would leave the car alone too, so the hit on the ground is made sure
    // of first.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->layer(), engine::Layers::id("Ground"));
    tapAt(grass);
    EXPECT_FALSE(driver(*car)->IsReleased());
}

TEST_F(TapInput, AHeldTouchNeverStartsACar) {
    // The finger goes down 400 units beside the car and then slides onto it, so over the car there
    // is only Moved and no Began.
    engine::Input::injectTouch(0, TouchPhase::Began, CarPoint() + Vec2(400.0f, 0.0f));
    frames(1);
    engine::Input::injectTouch(0, TouchPhase::Moved, CarPoint());
    frames(4);
    EXPECT_FALSE(driver(*car)->IsReleased());
    // Lifts the finger so that touch 0 is not left down after the test.
    engine::Input::injectTouch(0, TouchPhase::Ended, CarPoint());
    frames(1);
}

TEST_F(TapInput, NoTapReachesTheCarsWhileInputIsLockedOrTheConductorIsOff) {
    GameMode_Zorvik::inputLocked = true;
    tapAt(CarPoint());
    EXPECT_FALSE(driver(*car)->IsReleased());
    GameMode_Zorvik::inputLocked = false;
    mode().conductor->setEnabled(false);
    tapAt(CarPoint());
    EXPECT_FALSE(driver(*car)->IsReleased());
    mode().conductor->setEnabled(true);
    // The same tap works once both blocks are gone, which shows that the two before it failed
    // because of them and not by missing the car.
    tapAt(CarPoint());
    EXPECT_TRUE(driver(*car)->IsReleased());
}

TEST_F(TapInput, ATapOnADeadCarKeepsTheStartPrompt) {
    // QuietPlay() has already left the start behind, so the state, the prompt and its car are set
    // by hand.
    mode().gameState = GameState::GS_START;
    mode().Flow().SetShowTapCarPrompt(true);
    mode().Flow().SetTutorialCar(*car);
    car->collision->isDead = true;
    tapAt(CarPoint());
    EXPECT_TRUE(mode().Flow().ShowTapCarPrompt());
    EXPECT_EQ(state(), GameState::GS_START);
}

}  // namespace
