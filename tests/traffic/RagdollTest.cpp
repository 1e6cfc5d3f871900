// The active ragdoll of the conductor and of thrown drivers: its drives held and let go, the fling's
// push, the props and accessories that fly off and their lifetimes, and that it stays sane under
// physics at the normal and the slow-motion step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint6.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/content/RagdollTemplates.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/ItemManagement.h"

namespace {

using engine::Vec3;
using P = ConductorFigure;

// Shared by the tests on thrown drivers: a world with only a ground box and the driver templates
// in it. The conductor's own ragdoll needs a round around it and has its own fixture further down.
class Ragdoll : public test::WorldFixture {
  protected:
    // The box is 1 m thick and centred half a metre down, so its top lies at y = 0. The spawn
    // heights in the tests are therefore heights over the ground. The templates are registered
    // here because Spawn looks them up by name.
    void SetUp() override {
        engine::SceneObject& ground = world->create("Ground");
        ground.setLayer(engine::Layers::id("Ground"));
        ground.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
        ground.add<engine::Collider>().setBox(Vec3(0.0f), Vec3(200.0f, 1.0f, 200.0f));
        RagdollTemplates::RegisterDrivers(*world);
        world->start();
    }
    // Copies a template that RegisterDrivers made. Neither the lookup nor the component is
    // checked, so the name has to be a registered one. The scene owns the copy: the reference is
    // good until the object is destroyed, and a test that spawns several destroys each before the
    // next.
    RagdollController_Conductor& Spawn(const char* name = "Ragdoll_Driver0", const Vec3& at = Vec3(0.0f, 0.3f, 0.0f)) {
        engine::SceneObject& copy =
            engine::Scene::instantiate(*world->findTemplate(name), at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *copy.get<RagdollController_Conductor>();
    }
    // Reads one spring for the whole joint, which is only meaningful while twist and swing are
    // driven alike, so that is expected on every read. It has to be EXPECT: gtest's ASSERT macros
    // return without a value and do not compile in a function that returns one.
    static float Spring(const RagdollController_Conductor& r, int part) {
        const engine::Joint6* j = r.PartJoint(part);
        EXPECT_EQ(j->twistDrive().spring, j->swingDrive().spring) << part;
        return j->twistDrive().spring;
    }
};

TEST_F(Ragdoll, DrivesHoldThePoseUntilItGoesLimpAndTheBodyKeepsItsCore) {
    RagdollController_Conductor& r = Spawn();
    frames(1);
    // One part with its drive spring while it holds the pose and after it goes limp.
    struct Case {
        int part;
        float posed, limp;
    };
    // Going limp drops these springs to 5, except the Body's, which stays at 1500 in both columns
    // so that the core keeps some stiffness.
    const Case cases[] = {
        {P::Root, 5000, 5}, {P::Body, 1500, 1500}, {P::Head, 500, 5}, {P::LowerLeftArm, 500, 5},
        {P::UpperRightLeg, 500, 5}, {P::LeftFoot, 500, 5},
    };
    for (const Case& k : cases) EXPECT_EQ(Spring(r, k.part), k.posed) << k.part;
    r.ActivateRagdoll();
    EXPECT_TRUE(r.isRagdoll);
    EXPECT_FALSE(r.balanced);
    for (const Case& k : cases) EXPECT_EQ(Spring(r, k.part), k.limp) << k.part;
    // Coming back must restore the posed springs, not just clear the limpness. The root and the
    // head stand for the two strengths that had been lowered, 5000 and 500.
    r.DeactivateRagdoll();
    EXPECT_TRUE(r.balanced && r.ResetPose);
    EXPECT_EQ(Spring(r, P::Root), 5000.0f);
    EXPECT_EQ(Spring(r, P::Head), 500.0f);
    for (int i = 0; i < RagdollController_Conductor::kParts; ++i)
        EXPECT_EQ(r.PartJoint(i)->twistDrive().damper, 0.0f);
}

TEST_F(Ragdoll, TheFlingHalvesSidewaysPushesAndLiftsByTheDraw) {
    // A source point and the force that it should give on a root at the fixed place below.
    struct Case {
        Vec3 from;
        Vec3 force;  // of 100, lifted by a draw of 0.5
    };
    // Away from the origin on all three axes, so a force worked out from the source point alone,
    // without subtracting the root, gives wrong numbers.
    const Vec3 root(2.0f, 1.0f, 3.0f);
    // From 4 m to the left the direction is (1, 0, 0): x gets 100 * 0.5 = 50 and the lift is 100 *
    // 0.5 = 50. Along z nothing is halved, so z gets the full 100. From straight above no sideways
    // direction is left and only the lift remains, so the height of the source does not push the
    // figure down.
    for (const Case& k : {Case{root - Vec3(4, 0, 0), Vec3(50, 50, 0)}, Case{root + Vec3(4, 0, 0), Vec3(-50, 50, 0)},
                          Case{root - Vec3(0, 0, 4), Vec3(0, 50, 100)}, Case{root + Vec3(0, 5, 0), Vec3(0, 50, 0)}}) {
        const Vec3 f = RagdollController_Conductor::FlingForce(k.from, root, 100.0f, 0.5f);
        EXPECT_NEAR(f.x, k.force.x, 1e-4f);
        EXPECT_NEAR(f.y, k.force.y, 1e-4f);
        EXPECT_NEAR(f.z, k.force.z, 1e-4f);
    }
}

TEST_F(Ragdoll, AFlungDriversCapFliesOffAndIsGoneAfterSevenSeconds) {
    RagdollController_Conductor& r = Spawn();
    frames(1);
    // Looked up before the fling, while the cap still hangs under the head; afterwards it has no
    // parent and this path no longer leads to it.
    engine::SceneObject* cap = r.object().find(std::string(P::PartPath(P::Head)) + "/Cap");
    ASSERT_NE(cap, nullptr);
    // The handle turns false when the cap is destroyed. The raw pointer cannot tell, so it is not
    // used after the long wait.
    const engine::Handle<engine::SceneObject> capHandle(*cap);
    r.ActivateRagdoll();
    // The source lies 2 m behind the figure along z, which throws it towards positive z.
    r.AddForce(r.transform().position() - Vec3(0, 0, 2), 200.0f);
    EXPECT_EQ(cap->parent(), nullptr);
    // A loose piece needs a body of its own to fly, with the common mass for loose pieces.
    ASSERT_NE(cap->get<engine::Body>(), nullptr);
    EXPECT_EQ(cap->get<engine::Body>()->mass(), RagdollController_Conductor::kLooseMass);
    // At 64 frames a second, 7 s are 448 frames. The cap is checked at frame 440, still there, and
    // at 456, gone, which leaves 8 frames of slack on either side.
    frames(64 * 7 - 8);
    EXPECT_TRUE(capHandle);
    frames(16);
    EXPECT_FALSE(capHandle);
}

// Checks every part of a figure for one frame; the phase and part index go into the message. It
// returns void because the ASSERT macros need that, and a failing one leaves this function only,
// not the test that calls it.
void CheckSane(const RagdollController_Conductor& r, const char* phase) {
    constexpr float kMaxSpeed = 60.0f;
    for (int i = 0; i < P::PartCount; ++i) {
        const engine::SceneObject* part = r.object().find(P::PartPath(static_cast<P::Part>(i)));
        const engine::Body* b = part->get<engine::Body>();
        const Vec3 p = part->transform().position(), v = b->velocity();
        // Comes first so that a position blown up to NaN or infinity is reported as such and not
        // as a part that fell through the ground.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << phase << " part " << i;
        ASSERT_LT(glm::length(v), kMaxSpeed) << phase << " part " << i;
        ASSERT_GT(p.y, -1.0f) << phase << " part " << i << " fell through the ground";
        // A locked joint keeps the part on its parent's socket.
        if (const auto* j = part->get<engine::Joint6>(); j && j->connectedBody()) {
            const engine::SceneObject& parent = j->connectedBody()->object();
            const Vec3 socket = parent.transform().toWorldPoint(part->transform().localPosition());
            ASSERT_LT(glm::length(socket - p), 0.15f) << phase << " part " << i << " came off its joint";
        }
    }
}

TEST_F(Ragdoll, StaysSaneForFiveSecondsAtTheNormalAndTheSlowMotionStep) {
    struct Case {
        const char* name;
        float scale, step;
    };
    // Read before the loop changes it, so that the last lines can put it back. Scale and step are
    // static state of the engine, and would otherwise carry over into whatever runs next in this
    // process.
    const float normalStep = engine::Time::fixedStep();
    // The second case steps the physics by 1 ms at a twentieth of the normal speed. Each case gets
    // a fresh figure, so trouble in one does not start the other from a bad pose.
    for (const Case& k : {Case{"normal", 1.0f, normalStep}, Case{"slow motion", 0.05f, 0.001f}}) {
        engine::Time::setScale(k.scale);
        engine::Time::setFixedStep(k.step);
        RagdollController_Conductor& r = Spawn("Ragdoll_Driver1", Vec3(0.0f, 0.5f, 0.0f));
        frames(1);
        r.ActivateRagdoll();
        r.AddForce(r.transform().position() + Vec3(1, 0, -1), 230.0f);
        // The end is a time and not a number of frames, so the loop need not know how far one
        // frame moves the clock at either scale.
        const double end = engine::Time::nowPrecise() + 5.0;
        while (engine::Time::nowPrecise() < end) {
            frames(1);
            CheckSane(r, k.name);
        }
        // The frame after the destroy comes before the next spawn, which uses the same spot.
        engine::destroy(r.object());
        frames(1);
    }
    engine::Time::setScale(1.0f);
    engine::Time::setFixedStep(normalStep);
}

// A limp body that lands hard or is flung: its feet, knees and hips hit their limits and stop within
// a few degrees of them, where a solver short of iterations let them bend 9 to 12 degrees past.
TEST_F(Ragdoll, ItsJointsHoldTheirLimitsThroughAFallAndALanding) {
    struct Case {
        const char* name;
        Vec3 at;
        float fling;  // 0: dropped
    };
    const Case cases[] = {
        {"dropped on its feet", Vec3(0.0f, 3.0f, 0.0f), 0.0f},
        {"flung as at a game over", Vec3(0.0f, 0.5f, 0.0f), 230.0f},
        {"dropped from high", Vec3(0.0f, 6.0f, 0.0f), 0.0f},
    };
    // In degrees. It lies between the few degrees of a joint that holds and the 9 to 12 of one
    // that does not, so the test separates the two.
    constexpr float kLargestOvershoot = 6.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RagdollController_Conductor& r = Spawn("Ragdoll_Driver2", k.at);
        frames(1);
        r.ActivateRagdoll();
        // A drop gets no push at all: AddForce is left out, not called with zero.
        if (k.fling > 0.0f) r.AddForce(r.transform().position() + Vec3(1, 0, -1), k.fling);
        // The worst bend of the whole run, over all parts and frames, is kept with its part so
        // that the failure message can name it. Part -1 means that no joint went past its limit.
        float worst = 0.0f;
        int worstPart = -1;
        // Three seconds. Under ordinary gravity a fall from 6 m takes about 1.1 s, so the highest
        // drop also has time to land and settle.
        for (int f = 0; f < 64 * 3; ++f) {
            frames(1);
            for (int i = 0; i < P::PartCount; ++i) {
                const engine::SceneObject* part = r.object().find(P::PartPath(static_cast<P::Part>(i)));
                const auto* j = part->get<engine::Joint6>();
                // Only joints between two bodies are measured; a part without a joint, or with one
                // tied to no other body, is left out.
                if (!j || !j->connectedBody()) continue;
                if (const float o = j->angularOvershootDegrees(); o > worst) {
                    worst = o;
                    worstPart = i;
                }
            }
        }
        EXPECT_LT(worst, kLargestOvershoot) << "part " << worstPart;
        engine::destroy(r.object());
        frames(1);
    }
}

// A limp figure on the road comes to rest and sleeps whole, head and hands too (they rocked and
// rattled on for good, keeping every part awake); a push wakes it.
TEST_F(Ragdoll, AFlungFigureComesToRestAndSleepsUntilItIsPushed) {
    RagdollController_Conductor& r = Spawn("Ragdoll_Driver0", Vec3(0.0f, 0.3f, 0.0f));
    frames(1);
    r.ActivateRagdoll();
    r.AddForce(r.transform().position() + Vec3(1, 0, -1), 90.0f);
    // Counts the sleeping parts anew at each call. The figure counts as asleep only when this
    // equals PartCount; one restless hand is enough to fail.
    auto asleep = [&] {
        int n = 0;
        for (int i = 0; i < P::PartCount; ++i)
            n += r.object().find(P::PartPath(static_cast<P::Part>(i)))->get<engine::Body>()->sleeping() ? 1 : 0;
        return n;
    };
    int f = 0;
    // Stops at the first frame in which all parts sleep, or after 512 frames. The count in f
    // outlives the loop, since the check on sleeping too early needs it.
    for (; f < 64 * 8 && asleep() < P::PartCount; ++f) frames(1);
    EXPECT_EQ(asleep(), P::PartCount) << "still awake after 8 s";
    EXPECT_GT(f, 64) << "asleep in mid-flight";
    // Only the torso is pushed, yet two frames later no part may be asleep: waking has to spread
    // from one body through the joints to the rest.
    r.PartBody(P::Body)->addForce(Vec3(0.0f, 0.0f, 40.0f), engine::ForceMode::Impulse);
    frames(2);
    EXPECT_EQ(asleep(), 0);
}

// A sleeping figure by the road: a car passing just over it (their bounds overlap, nothing touches)
// or one that has come to stand on it leaves it asleep; one driving into it, or dragging it however
// gently, wakes it.
TEST_F(Ragdoll, ASleepingFigureWakesOnlyForWhatMovesAgainstIt) {
    struct Case {
        const char* name;
        float lift;   // of the box's bottom over the figure's top; negative: into it
        float speed;  // m/s along x, from 3 m short of the figure; 0: dropped on its middle
        float push;   // m/s^2 along x, every frame
        bool wakes;
    };
    // The rows go in pairs that differ in one number: the height of a moving box decides whether
    // it touches, and the push decides whether a standing one drags.
    const Case cases[] = {
        {"passing just over it", 0.03f, 3.0f, 0.0f, false},
        {"driving into it", -0.2f, 3.0f, 0.0f, true},
        {"standing on it", 0.05f, 0.0f, 0.0f, false},
        {"dragging along it", 0.05f, 0.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RagdollController_Conductor& r = Spawn("Ragdoll_Driver0", Vec3(0.0f, 0.3f, 0.0f));
        frames(1);
        r.ActivateRagdoll();
        // Counts the parts that are awake, so zero means that the whole figure sleeps.
        auto awake = [&] {
            int n = 0;
            for (int i = 0; i < P::PartCount; ++i)
                n += r.object().find(P::PartPath(static_cast<P::Part>(i)))->get<engine::Body>()->sleeping() ? 0 : 1;
            return n;
        };
        for (int f = 0; f < 64 * 8 && awake() > 0; ++f) frames(1);
        ASSERT_EQ(awake(), 0);
        // Starts from a real part's bounds instead of a default box, which might add the origin to
        // the figure's extent.
        engine::Bounds figure = r.PartBody(0)->bounds();
        for (int i = 0; i < P::PartCount; ++i) {
            const engine::Bounds b = r.object().find(P::PartPath(static_cast<P::Part>(i)))->get<engine::Body>()->bounds();
            figure.encapsulate(b.min);
            figure.encapsulate(b.max);
        }
        const Vec3 size(1.6f, 0.3f, 1.6f);
        const bool moving = c.speed > 0.0f;
        // The box's centre goes half its height above the wanted bottom: with a lift of 0.03 it
        // sits 0.03 + 0.15 = 0.18 m over the figure's top. A moving box starts 3 m back along x, a
        // standing one right over the middle.
        engine::SceneObject& car = world->create("Car");
        car.transform().setPosition(Vec3(figure.center().x - (moving ? 3.0f : 0.0f), figure.max.y + c.lift + size.y * 0.5f,
                                         figure.center().z));
        car.add<engine::Collider>().setBox(Vec3(0.0f), size);
        auto& body = car.add<engine::Body>();
        body.setMass(moving ? 100.0f : 20.0f);
        // Without gravity the moving box keeps its height and so its 3 cm of clearance all the way
        // across. The standing one needs gravity to drop and rest on the figure.
        body.setUseGravity(!moving);
        // Standing, it neither tips over the figure's highest part nor slides off it.
        if (!moving) body.setFreeze(engine::FreezeRotation | engine::FreezePositionZ);
        // A change of velocity, so the mass does not matter: 3 m/s whatever the box weighs, and
        // nothing for a standing one.
        body.addForce(Vec3(c.speed, 0.0f, 0.0f), engine::ForceMode::VelocityChange);
        if (!moving) {
            // The drop wakes it; both come to rest again, the box on the figure.
            for (int f = 0; f < 64 && awake() == 0; ++f) frames(1);
            // Counts frames in a row with everything asleep, and any waking sets it back to zero.
            // The impact is awaited first, as otherwise the 32 frames could pass while the box is
            // still falling onto a sleeping figure.
            int still = 0;
            for (int f = 0; f < 64 * 8 && still < 32; ++f) {
                frames(1);
                still = awake() == 0 ? still + 1 : 0;
            }
            ASSERT_EQ(still, 32);
        }
        bool woke = false;
        // Two seconds. At 3 m/s the passing box reaches the figure's middle after about 64 frames
        // and is well past it at the end.
        for (int f = 0; f < 128; ++f) {
            if (c.push > 0.0f) body.addForce(Vec3(c.push, 0.0f, 0.0f), engine::ForceMode::Acceleration);
            frames(1);
            // Latched, because a figure that woke for a moment may be asleep again by the last
            // frame.
            woke = woke || awake() > 0;
        }
        EXPECT_EQ(woke, c.wakes);
        engine::destroy(car);
        engine::destroy(r.object());
        frames(1);
    }
}

// Asleep on a crate, a figure falls once the crate is gone, as on anything else that goes.
TEST_F(Ragdoll, ASleepingFigureFallsWhenWhatItLiesOnGoes) {
    // The crate's top is at 0.5 m, and the figure starts 0.4 m higher than it does over the bare
    // ground by being spawned at 0.9 instead of 0.5.
    engine::SceneObject& crate = world->create("Crate");
    crate.transform().setPosition(Vec3(0.0f, 0.25f, 0.0f));
    crate.add<engine::Collider>().setBox(Vec3(0.0f), Vec3(4.0f, 0.5f, 4.0f));
    RagdollController_Conductor& r = Spawn("Ragdoll_Driver0", Vec3(0.0f, 0.9f, 0.0f));
    frames(1);
    r.ActivateRagdoll();
    engine::Body& root = *r.PartBody(0);
    int still = 0;
    // Half a second of unbroken sleep is asked of the root, so a short lull while it still rocks
    // does not count.
    for (int f = 0; f < 64 * 8 && still < 32; ++f) {
        frames(1);
        still = root.sleeping() ? still + 1 : 0;
    }
    ASSERT_EQ(still, 32);
    // Taken just before the crate goes. From there the figure can sink about the crate's 0.5 m;
    // asking for 0.3 leaves room for it to lie differently on the ground.
    const float lying = root.transform().position().y;
    engine::destroy(crate);
    frames(64);
    EXPECT_LT(root.transform().position().y, lying - 0.3f);
}

// The conductor's own ragdoll, thrown in the round.
class ConductorRagdoll : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
    }
    Conductor_Static& c() const { return *mode().conductor; }
};

TEST_F(ConductorRagdoll, HeHandsOverToADressedRagdollWhoseShownPropFliesForFiveSeconds) {
    c().TriggerPoint(c().transform().position() + Vec3(3, 0, 0), engine::Vec2(0.0f), false);
    RagdollController_Conductor* r = c().TriggerRagdoll(c().transform().position() + Vec3(0, 0, -1), 215.0f);
    ASSERT_NE(r, nullptr);
    // The conductor steps aside while the ragdoll plays him: he is disabled, his visuals are
    // hidden, and activeRagdoll points at the copy that TriggerRagdoll returned.
    EXPECT_FALSE(c().IsEnabled());
    EXPECT_FALSE(c().visualComponents->activeOwn());
    EXPECT_EQ(c().activeRagdoll.get(), r);
    EXPECT_TRUE(r->isRagdoll);
    CostumeSetter& s = *r->costumeSetter;
    CostumeReference* hat = s.FindReference(ItemManagement::currentHat());
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->object().parent(), nullptr) << "the hat comes off";
    const auto props = s.FindAllReferences(ItemManagement::currentProp());
    ASSERT_FALSE(props.empty());
    int flying = 0, kept = 0;
    // A prop without a parent has come off the hand. Every reference of the current prop is
    // counted, since the hand also holds ones that are not shown.
    for (CostumeReference* p : props) (p->object().parent() ? kept : flying)++;
    EXPECT_EQ(flying, 1) << "only the shown prop flies";
    EXPECT_EQ(kept, static_cast<int>(props.size()) - 1) << "hidden ones stay in the hand";
    // Exactly one prop has no parent, so in a list of one or two it is either the first or the
    // last. The handle tells later whether that prop still exists.
    const engine::Handle<engine::SceneObject> prop(props.front()->object().parent() ? props.back()->object()
                                                                                     : props.front()->object());
    // Checked 8 frames before and 8 after the 320 frames that make 5 s, as with the driver's cap,
    // which has 7.
    frames(64 * 5 - 8);
    EXPECT_TRUE(prop);
    frames(16);
    EXPECT_FALSE(prop);
}

TEST_F(ConductorRagdoll, TheResetRemovesEveryRagdollDriversToo) {
    c().TriggerRagdoll(c().transform().position(), 200.0f);
    // A driver's figure that the conductor never triggered, so clearing only his own activeRagdoll
    // would leave this one behind.
    engine::Scene::instantiate(*world->findTemplate("Ragdoll_Driver2"), Vec3(4, 3, 4), engine::Quat(1, 0, 0, 0));
    frames(2);
    // Shows that there are two to remove; without it the empty list after the reset would prove
    // little.
    EXPECT_EQ(engine::Scene::findAll<RagdollController_Conductor>().size(), 2u);
    c().ResetRagdoll();
    frames(1);
    EXPECT_TRUE(engine::Scene::findAll<RagdollController_Conductor>().empty());
    EXPECT_TRUE(c().IsEnabled());
    EXPECT_FALSE(c().activeRagdoll);
    EXPECT_EQ(c().transform().position(), Conductor_Static::kPost);
}

TEST_F(ConductorRagdoll, EveryCarThrowsADriverRagdollAndABallerinaForTheBallerina) {
    // One small vehicle and one large stand in for the range of kinds.
    for (BriskoTools::VehicleTypeFlag kind : {BriskoTools::VehicleTypeFlag::VTF_RedCar, BriskoTools::VehicleTypeFlag::VTF_Bus}) {
        BriskoTools::BriskoCar_Root* car = CarTemplates::Find(*world, kind);
        ASSERT_NE(car, nullptr);
        const auto* collision = car->object().get<BriskoTools::BriskoCar_Collision>();
        ASSERT_NE(collision, nullptr);
        EXPECT_EQ(collision->ragdollPrefabs.size(), 3u);
        EXPECT_EQ(collision->ragdollBallerinaPrefabs.size(), 1u);
        // The size alone would also be right for a list of empty handles, so each driver template
        // must really be there.
        for (const auto& h : collision->ragdollPrefabs) EXPECT_TRUE(h);
    }
}

}  // namespace
