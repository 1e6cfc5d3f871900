// Car crashes on real car templates: soft bumps and hard hits, who takes damage, whether the crash
// counts for the game over, and the death's order: blast, break-up, thrown driver.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshVisual.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "traffic/content/CarTemplateContent.h"

using BriskoTools::BriskoCar_Collision;
using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using engine::Vec3;

namespace {

// A thrown driver that notes what was done to it, and when.
struct RecordingRagdoll : RagdollController_Conductor {
    void ActivateRagdoll() override { test::journal().push_back("driver activated"); }
    // The direction is dropped and the force cut to a whole number, so the journal text can be
    // compared exactly, as "driver pushed 110".
    void AddForce(const Vec3&, float force) override {
        test::journal().push_back("driver pushed " + std::to_string(static_cast<int>(force)));
    }
};

// A round in quiet play with two spawned cars, a and b. The tests call onContactBegin themselves
// with contacts made by Hit, so the speeds are exact and do not depend on the cars driving into
// each other.
class CarCollision : public test::RoundFixture {
  protected:
    void SetUp() override {
        // The journal is shared between tests, so entries left by an earlier one must go before
        // anything here can be thrown.
        test::journal().clear();
        Build();
        QuietPlay();
        a = SpawnCar(CardinalDirection::CD_South, true, 0.1f);
        b = SpawnCar(CardinalDirection::CD_West, true, 0.1f);
        crashes = 0;
        EventManager::CarCrashEvent.listen([this](const std::any&) { ++crashes; });
    }

    // The contact as the physics reports it to `self`: the other side's collider is a child of its car.
    static engine::Contact Hit(Car& self, Car& other, const Vec3& otherVelocity,
                               const Vec3& thisVelocity = Vec3(0)) {
        engine::Contact c;
        c.thisCollider = self.object().findInChildren<engine::Collider>();
        c.otherCollider = other.object().findInChildren<engine::Collider>();
        c.thisBody = self.rigidbody;
        c.otherBody = other.rigidbody;
        c.otherObject = &c.otherCollider->object();
        c.otherBodyObject = other.object();
        c.otherLayer = other.object().layer();
        c.thisVelocity = thisVelocity;
        c.otherVelocity = otherVelocity;
        // Other minus own, so adding the own velocity gives back the other car's. With the other
        // at (30, 0, 0) and this one at (-4, 0, 0) the relative velocity is (34, 0, 0), and 34 - 4
        // is 30 again.
        c.relativeVelocity = otherVelocity - thisVelocity;
        c.points.push_back(
            {0.5f * (self.transform().position() + other.transform().position()), Vec3(0, 0, 1), -0.01f});
        return c;
    }
    static BriskoCar_Collision& Part(Car& car) { return *car.collision; }

    Car* a = nullptr;
    Car* b = nullptr;
    int crashes = 0;
};

// The limit itself still counts as a bump: p - 0.1 and p leave the car alive, p + 0.01 kills it.
TEST_F(CarCollision, HitsAboveTheDefensivePowerAreHardAndKill) {
    const float p = CarTemplateContent::kDefensivePower;
    struct Case {
        float speed;
        bool hard;
    };
    for (const Case c : {Case{p - 0.1f, false}, Case{p, false}, Case{p + 0.01f, true}}) {
        SCOPED_TRACE(c.speed);
        // A fresh car for each speed, so health, death and recent contacts do not carry over. Car
        // b can be shared because its own contact handler is not called.
        Car* self = SpawnCar(CardinalDirection::CD_North, true, 0.0f);
        // The speed that counts is the relative one plus this car's own: the other car's.
        Part(*self).onContactBegin(Hit(*self, *b, Vec3(c.speed, 0, 0), Vec3(-4.0f, 0, 0)));
        // Health is settled inside the contact call, but isDead may follow later, so it gets up to
        // 5 seconds. For the two soft speeds the wait is expected to run out and return false.
        EXPECT_EQ(Part(*self).currHealth <= 0.0f, c.hard);
        EXPECT_EQ(RunUntil([&] { return Part(*self).isDead; }, 5.0), c.hard);
    }
    // Of the three hits just the hard one raises the crash event; bumps are not counted.
    EXPECT_EQ(crashes, 1);
}

TEST_F(CarCollision, TheSameCarsTouchingAgainWithinHalfASecondAreNotHandledAgain) {
    const Vec3 soft(1, 0, 0);
    Part(*a).onContactBegin(Hit(*a, *b, soft));
    // 16 frames stay inside the half second, so the second touch is dropped. The 24 more below
    // make 40 since the first touch, which is past it.
    frames(16);
    Part(*a).onContactBegin(Hit(*a, *b, soft));
    // Handling a soft bump is seen here through its log line alone, so rewording that message in
    // the collision code breaks this count.
    auto handled = [&] {
        int n = 0;
        for (const auto& r : log.records()) n += r.message.starts_with("Added New Collision: ") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(handled(), 1);
    frames(24);
    Part(*a).onContactBegin(Hit(*a, *b, soft));
    EXPECT_EQ(handled(), 2) << "handled again after half a second";
}

TEST_F(CarCollision, AnUnstoppableCarTakesNoDamageAndKillsWhatItHits) {
    driver(*a)->unstoppable = true;
    const Vec3 fast(30, 0, 0);
    // Each car judges the crash from its own contact, so both sides have to be reported. The first
    // call is the unstoppable car's view, the second its victim's.
    Part(*a).onContactBegin(Hit(*a, *b, -fast, fast));
    Part(*b).onContactBegin(Hit(*b, *a, fast));
    EXPECT_EQ(Part(*a).currHealth, Part(*a).maxHealth);
    EXPECT_LE(Part(*b).currHealth, 0.0f);
    EXPECT_TRUE(RunUntil([&] { return Part(*b).isDead; }, 5.0));
    EXPECT_FALSE(Part(*a).isDead);
}

TEST_F(CarCollision, TwoUnstoppableCarsKillEachOther) {
    driver(*a)->unstoppable = true;
    driver(*b)->unstoppable = true;
    const Vec3 fast(30, 0, 0);
    Part(*a).onContactBegin(Hit(*a, *b, -fast, fast));
    Part(*b).onContactBegin(Hit(*b, *a, fast, -fast));
    // Being unstoppable does not protect against another unstoppable car. Both healths are
    // expected to be exactly -1, not merely zero or below.
    EXPECT_EQ(Part(*a).currHealth, -1.0f);
    EXPECT_EQ(Part(*b).currHealth, -1.0f);
    EXPECT_TRUE(RunUntil([&] { return Part(*a).isDead && Part(*b).isDead; }, 5.0));
    // One crash event for each car that dies, not one for the pair.
    EXPECT_EQ(crashes, 2);
}

// Scored cars, and two moving emergency cars, only bump; a waiting emergency car can be hit hard.
TEST_F(CarCollision, IgnoredPairsOnlyBump) {
    struct Case {
        const char* name;
        bool scored, emergencies, moving, hard;
    };
    const Case cases[] = {{"scored", true, false, true, false},
                          {"moving emergencies", false, true, true, false},
                          {"waiting emergency", false, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Car* self = SpawnCar(CardinalDirection::CD_North, true, 0.0f);
        Car* other = SpawnCar(CardinalDirection::CD_East, true, 0.0f);
        // The scored mark is put on the struck car alone, which is enough to turn the hit into a
        // bump.
        DriverTestAccess::has_scored(*driver(*self)) = c.scored;
        for (Car* car : {self, other}) {
            if (c.emergencies) driver(*car)->FlagAsEmergency();
            DriverTestAccess::can_move(*driver(*car)) = c.moving;
        }
        DriverTestAccess::can_move(*driver(*self)) = c.moving;
        // The same speed of 30 is a hard hit in the other tests, so a car left with health here
        // owes it to the pair being ignored and not to a weak hit.
        Part(*self).onContactBegin(Hit(*self, *other, Vec3(30, 0, 0)));
        EXPECT_EQ(Part(*self).currHealth <= 0.0f, c.hard);
    }
}

TEST_F(CarCollision, AnInsignificantCarsCrashDoesNotEndTheRound) {
    driver(*a)->insignificant = true;
    Part(*a).onContactBegin(Hit(*a, *b, Vec3(30, 0, 0)));
    EXPECT_LE(Part(*a).currHealth, 0.0f);
    EXPECT_FALSE(mode().GameOver().EndCondition());
    // Two frames are far shorter than the quarter second that a round-ending death is held back,
    // so being dead by now shows that no delay was applied.
    frames(2);
    EXPECT_TRUE(Part(*a).isDead) << "not held back: the crash does not end the round";
    EXPECT_EQ(state(), GameState::GS_PLAYING);
}

TEST_F(CarCollision, AnInsignificantCarHitByAnUnstoppableOneIsCarriedAlong) {
    driver(*a)->insignificant = true;
    driver(*b)->unstoppable = true;
    Part(*a).onContactBegin(Hit(*a, *b, Vec3(30, 0, 0)));
    // The struck car stops being moved by forces and becomes a child of the car that hit it, so it
    // travels along with that car.
    EXPECT_TRUE(a->rigidbody->kinematic());
    EXPECT_EQ(a->object().parent(), &b->object());
}

// A crash that ends the round holds the death back a quarter second of play; then the blast, the
// break-up a moment later, and the driver thrown out a tenth of a second after the blast.
TEST_F(CarCollision, DeathGoesBlastThenBreakUpThenThrownDriver) {
    // The setting is not part of the fixture and outlasts a test, so each test that depends on it
    // sets it first.
    SettingsMenu::RAGDOLL_SETTING = true;
    engine::SceneObject& templ =
        world->registerTemplate("TestDriver", [](engine::SceneObject& o) { o.add<RecordingRagdoll>(); });
    Part(*a).ragdollPrefabs = {templ.get<RecordingRagdoll>()};
    Part(*a).onContactBegin(Hit(*a, *b, Vec3(30, 0, 0)));
    // The round is marked as ending in the contact call itself, while the car's death is still
    // waiting.
    EXPECT_TRUE(mode().GameOver().EndCondition());
    EXPECT_FALSE(Part(*a).isDead);
    const double crashAt = engine::Time::nowPrecise();
    auto blasted = [&] { return a->object().find("CrashFx_Explosion") != nullptr; };
    // The wreck counts as broken up once the front left axle has a physics body of its own. The
    // first find guards the second against a missing axle.
    auto brokenUp = [&] {
        return a->object().find("Axle_FL") && a->object().find("Axle_FL")->get<engine::Body>();
    };
    // The round's end comes with slow motion; these waits are on game time.
    ASSERT_TRUE(RunUntil([&] { return Part(*a).isDead; }, 30.0));
    // Just the lower limit is checked, because the death lands on a whole frame at or after the
    // delay. The 1e-6 allows for rounding.
    EXPECT_GE(engine::Time::nowPrecise() - crashAt, BriskoTools::BriskoCar_Root::kGameOverDeathDelay - 1e-6);
    EXPECT_TRUE(blasted());
    EXPECT_FALSE(brokenUp()) << "the break-up waits for the explode timer";
    EXPECT_TRUE(test::journal().empty());
    const double deathAt = engine::Time::nowPrecise();
    ASSERT_TRUE(RunUntil(brokenUp, 30.0));
    for (auto& panel : Part(*a).enablePartsOnExplode)
        EXPECT_TRUE(panel->get<engine::MeshVisual>()->enabled());
    EXPECT_TRUE(a->object().find("CrashFx_Smoke")) << "the wreck smokes";
    EXPECT_TRUE(test::journal().empty()) << "the driver comes after the break-up";
    ASSERT_TRUE(RunUntil([] { return !test::journal().empty(); }, 30.0));
    EXPECT_GE(engine::Time::nowPrecise() - deathAt, BriskoCar_Collision::kDriverDelay - 1e-6);
    // Activation has to come before the push, and each happens exactly once.
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"driver activated", "driver pushed 110"}));
}

TEST_F(CarCollision, WithoutTheRagdollSettingNoDriverIsThrown) {
    SettingsMenu::RAGDOLL_SETTING = false;
    engine::SceneObject& templ =
        world->registerTemplate("TestDriver", [](engine::SceneObject& o) { o.add<RecordingRagdoll>(); });
    Part(*a).ragdollPrefabs = {templ.get<RecordingRagdoll>()};
    // With the round already ending, the death is not held back for the game over. This must be
    // set before the contact, which starts the death.
    mode().gameState = GameState::GS_ENDING;
    Part(*a).onContactBegin(Hit(*a, *b, Vec3(30, 0, 0)));
    // Long enough for the death and for a driver to have followed it, so the empty journal is not
    // just a matter of looking too early.
    frames(64);
    EXPECT_TRUE(Part(*a).isDead);
    EXPECT_TRUE(test::journal().empty());
}

}  // namespace
