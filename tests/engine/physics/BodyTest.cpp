/*
 * Steps a physics world by hand and compares bodies with values worked out beforehand:
 * integration, drag, force modes, blasts, teleports, kinematic motion, sleep and rebuilds. A
 * typical test sets a body up through the fixture, gives it velocities or forces, calls steps(n)
 * and reads back velocity and pose. Forces gather until the next step, so a reading before it
 * still shows the old velocity. The numbers rest on a step of 1/64 s, a default angular speed cap
 * of 7, and gravity of 9.81 downward unless a test changes it or turns it off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Math.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class BodyStep : public test::PhysicsFixture {};

// Velocity changes first and the new velocity moves the body, so the drop after n steps is g *
// step^2 * (1 + 2 + ... + n). For n = 2 that is 9.81 / 4096 * 3 = 0.00719; moving before
// accelerating would give a third of it.
TEST_F(BodyStep, FreeFallMatchesSemiImplicitEulerAfterNSteps) {
    struct Case {
        int steps;
    };
    for (Case c : {Case{1}, Case{2}, Case{10}, Case{64}}) {
        SCOPED_TRACE(c.steps);
        auto& o = ball("ball" + std::to_string(c.steps), {0, 100, 0});
        steps(c.steps);
        const float n = static_cast<float>(c.steps);
        EXPECT_NEAR(body(o).velocity().y, -9.81f * kStep * n, 1e-5f * n);
        EXPECT_NEAR(o.transform().position().y, 100.0f - 9.81f * kStep * kStep * n * (n + 1) / 2, 1e-4f);
        EXPECT_FLOAT_EQ(o.transform().position().x, 0.0f);
        // The next ball starts at the same spot, so this one has to be gone first or the two would
        // collide.
        world->destroy(o);
        frames(1);
    }
}

TEST_F(BodyStep, GravityIsGlobalAndSettable) {
    auto& o = ball("ball", {0, 0, 0});
    // Set after the ball exists, so a body already created must pick it up. It replaces the
    // downward pull: y stays 0.
    physics().setGravity({2, 0, 0});
    steps(1);
    EXPECT_FLOAT_EQ(body(o).velocity().x, 2.0f * kStep);
    EXPECT_FLOAT_EQ(body(o).velocity().y, 0.0f);
    EXPECT_EQ(physics().gravity(), Vec3(2, 0, 0));
}

TEST_F(BodyStep, DragDividesByOnePlusDragTimesStep) {
    auto& o = ball("ball", {0, 0, 0});
    Body& b = body(o);
    // With gravity on, drag would not be the sole change. 10 / (1 + 0.5 / 64) is 9.9225 and 3 / (1
    // + 2 / 64) is 2.9091.
    b.setUseGravity(false);
    b.setDrag(0.5f);
    b.setAngularDrag(2.0f);
    b.setVelocity({10, 0, 0});
    b.setAngularVelocity({0, 3, 0});
    steps(1);
    EXPECT_FLOAT_EQ(b.velocity().x, 10.0f / (1.0f + 0.5f * kStep));
    EXPECT_FLOAT_EQ(b.angularVelocity().y, 3.0f / (1.0f + 2.0f * kStep));
}

TEST_F(BodyStep, AngularSpeedIsCappedPerBody) {
    auto& o = ball("ball", {0, 0, 0});
    Body& b = body(o);
    b.setUseGravity(false);
    b.setAngularDrag(0.0f);
    b.setAngularVelocity({0, 20, 0});
    steps(1);
    EXPECT_FLOAT_EQ(b.angularVelocity().y, 7.0f);
    b.setMaxAngularSpeed(12.0f);
    // Written again because the first step cut the stored speed to 7; raising the cap does not
    // bring the lost speed back.
    b.setAngularVelocity({0, 20, 0});
    steps(1);
    EXPECT_FLOAT_EQ(b.angularVelocity().y, 12.0f);
}

// A unit cube of mass 4: inverse inertia 1.5 about every axis.
TEST_F(BodyStep, ForceModesChangeVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float dv;  // for F = 8 along x
        float dw;  // for a torque of 2 about y
    };
    // Two choices make the four modes: whether mass or inertia divides, and whether the step
    // multiplies. A force of 8 on mass 4 gives 8 / 4 / 64 = 0.03125, as an acceleration 0.125, as
    // an impulse 2, as a velocity change 8. The turns stay at 3 or less, below the default cap of
    // 7.
    const Case cases[] = {
        {ForceMode::Force, 8.0f / 4.0f * kStep, 2.0f * 1.5f * kStep},
        {ForceMode::Acceleration, 8.0f * kStep, 2.0f * kStep},
        {ForceMode::Impulse, 8.0f / 4.0f, 2.0f * 1.5f},
        {ForceMode::VelocityChange, 8.0f, 2.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        auto& o = box("cube" + std::to_string(i++), {0, 0, 0});
        Body& b = body(o);
        b.setMass(4.0f);
        b.setUseGravity(false);
        b.setAngularDrag(0.0f);
        b.addForce({8, 0, 0}, c.mode);
        b.addTorque({0, 2, 0}, c.mode);
        EXPECT_EQ(b.velocity(), Vec3(0.0f)) << "forces wait for the step";
        steps(1);
        EXPECT_NEAR(b.velocity().x, c.dv, 1e-5f);
        EXPECT_NEAR(b.angularVelocity().y, c.dw, 1e-5f);
        // A force left over from the first step would act again here and raise the velocity.
        steps(1);
        EXPECT_NEAR(b.velocity().x, c.dv, 1e-5f) << "applied once";
        world->destroy(o);
    }
}

TEST_F(BodyStep, ForceAtPointAddsTheMatchingTorqueAndLocalForcesTurnWithTheBody) {
    auto& o = box("cube", {0, 0, 0});
    Body& b = body(o);
    b.setMass(4.0f);
    b.setUseGravity(false);
    b.setAngularDrag(0.0f);
    // The force comes first, then the world point. Mass 4 turns the impulse of 1 into 0.25 of
    // speed.
    b.addForceAt({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(b.velocity().z, 0.25f, 1e-6f);
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0), times the inverse inertia 1.5.
    EXPECT_NEAR(b.angularVelocity().y, -1.5f, 1e-5f);

    auto& turned = box("turned", {5, 0, 0});
    turned.transform().setRotation(math::axisAngle(90.0f, {0, 1, 0}));
    body(turned).setUseGravity(false);
    body(turned).addLocalForce({0, 0, 1}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(body(turned).velocity().x, 1.0f, 1e-5f) << "+yaw turns +z toward +x";
    EXPECT_NEAR(body(turned).velocity().z, 0.0f, 1e-5f);
}

// A ball of radius 0.5 whose bounds' nearest point is d from the blast centre at the origin.
TEST_F(BodyStep, ExplosionFallsOffLinearlyWithDistanceFromTheNearestBoundsPoint) {
    struct Case {
        float d, radius, lift;
        Vec3 dv;
    };
    const float r = std::sqrt(0.5f);
    // Strength is 100 * (1 - d / radius), held at 0 beyond the radius: d = 2.5 gives 75 and d = 12
    // gives 0, not -20. Lift lowers the point the push comes from by 5, so at d = 5 the direction
    // is (5, 5) and each part is 50 * 0.7071 = 35.36. The strength still uses the unlifted
    // distance.
    const Case cases[] = {
        {0.0f, 10, 0, {100, 0, 0}},  // touching the centre: direction falls back to the centre of mass
        {2.5f, 10, 0, {75, 0, 0}},          {5.0f, 10, 0, {50, 0, 0}}, {10.0f, 10, 0, {0, 0, 0}},
        {12.0f, 10, 0, {0, 0, 0}},          {5.0f, 0, 0, {100, 0, 0}},  // radius 0: full force everywhere
        {5.0f, 10, 5, {50 * r, 50 * r, 0}},
    };
    world->start();
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        auto& o = ball("ball" + std::to_string(i++), {c.d + 0.5f, 0, 0});
        Body& b = body(o);
        b.setUseGravity(false);
        b.addExplosion(100.0f, {0, 0, 0}, c.radius, c.lift, ForceMode::VelocityChange);
        steps(1);
        EXPECT_NEAR(b.velocity().x, c.dv.x, 1e-3f);
        EXPECT_NEAR(b.velocity().y, c.dv.y, 1e-3f);
        EXPECT_NEAR(b.velocity().z, c.dv.z, 1e-3f);
        world->destroy(o);
    }
}

TEST_F(BodyStep, PoseWrittenBetweenStepsTeleportsAndKeepsVelocity) {
    auto& o = ball("ball", {0, 0, 0});
    Body& b = body(o);
    b.setUseGravity(false);
    b.setVelocity({4, 0, 0});
    steps(2);
    // The next step starts from the written pose and adds one step of travel: x = 0 + 4 / 64 =
    // 0.0625, not the 0.1875 of three steps.
    o.transform().setPosition({0, 10, 0});
    steps(1);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.0f);
    EXPECT_NEAR(o.transform().position().x, 4.0f * kStep, 1e-6f);
    EXPECT_FLOAT_EQ(b.velocity().x, 4.0f);
}

TEST_F(BodyStep, TeleportingAnAncestorMovesTheBody) {
    auto& rig = world->create("rig");
    auto& o = box("cube", {0, 0, 0}, Vec3(1), &rig);
    body(o).setUseGravity(false);
    steps(1);
    // The cube's own local pose is untouched, so the move shows up in its world pose alone.
    rig.transform().setPosition({0, 0, 7});
    steps(1);
    EXPECT_NEAR(o.transform().position().z, 7.0f, 1e-6f);
}

TEST_F(BodyStep, DynamicChildKeepsItsSimulatedWorldPoseWhileItsParentMoves) {
    auto& parent = box("parent", {0, 0, 0});
    auto& child = box("child", {0, 3, 0}, Vec3(1), &parent);
    body(parent).setUseGravity(false);
    body(parent).setVelocity({2, 0, 0});
    body(child).setUseGravity(false);
    // The parent travels 2 * 32 / 64 = 1. A child that stays at world x = 0 then needs a local x
    // of -1, so its local pose has to change as the parent moves.
    steps(32);
    EXPECT_NEAR(parent.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, -1.0f, 1e-4f);
}

TEST_F(BodyStep, KinematicBodyFollowsItsPoseReportsStepVelocityAndPushes) {
    auto& pusher = box("pusher", {0, 0, 0});
    body(pusher).setKinematic(true);
    // The gap is 1.2 - 0.5 - 0.5 = 0.2, closed after four moves of 0.05.
    auto& crate = box("crate", {1.2f, 0, 0});
    body(crate).setUseGravity(false);
    body(pusher).setVelocity({9, 9, 9});
    body(pusher).addForce({100, 0, 0});
    steps(1);
    for (int i = 1; i <= 40; ++i) {
        pusher.transform().setPosition({0.05f * static_cast<float>(i), 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-6f) << "writes and forces are ignored";
    EXPECT_NEAR(body(pusher).velocity().x, 0.05f * 64.0f, 1e-3f);
    // Two touching unit cubes have centres 1 apart; 0.9 leaves 0.1 for overlap.
    EXPECT_GT(crate.transform().position().x, 2.0f + 0.9f);
    EXPECT_GT(body(crate).velocity().x, 2.0f);
}

// A kinematic body's velocities come from its last move: a stop reads zero from the next step on
// and for as long as it stands, and a move after standing reads at once, whatever came before.
TEST_F(BodyStep, KinematicVelocityFollowsEveryStartAndStop) {
    struct Phase {
        int steps;
        float move;  // along x, per step
        float turn;  // degrees about y, per step
        bool rewrite = false;  // standing: its pose written unchanged every step, or not written
    };
    struct Case {
        const char* what;
        std::vector<Phase> phases;
    };
    const Case cases[] = {
        {"moves, then stands", {{6, 0.05f, 0}, {5, 0, 0}}},
        {"stands, then moves", {{5, 0, 0}, {4, 0.1f, 0}}},
        {"turns, then stands", {{6, 0, 3}, {5, 0, 0}}},
        {"moves, stands, moves back", {{3, 0.05f, 0}, {4, 0, 0}, {3, -0.02f, 0}}},
        {"moves and turns, stands, turns", {{3, 0.05f, 2}, {3, 0, 0}, {3, 0, -4}}},
        {"moves, stands written in place, moves", {{3, 0.05f, 1}, {4, 0, 0, true}, {2, 0.05f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renewWorld();
        auto& o = box("mover", {0, 0, 0});
        body(o).setKinematic(true);
        // A step at the starting pose comes first, so that the first move has a pose to be
        // measured from.
        steps(1);
        float x = 0.0f, yaw = 0.0f;
        for (const Phase& ph : c.phases)
            for (int i = 0; i < ph.steps; ++i) {
                // The sums run on through the phases because setPose is given the whole pose, not
                // a change; a move back starts where the last phase stopped.
                x += ph.move;
                yaw += ph.turn;
                if (ph.move != 0.0f || ph.turn != 0.0f || ph.rewrite)
                    o.transform().setPose({x, 0, 0}, math::axisAngle(yaw, math::kUp));
                steps(1);
                // Checked after every step, so a single late or stale reading fails. A move of
                // 0.05 reads 3.2, a turn of 3 degrees 0.05236 * 64 = 3.35.
                EXPECT_NEAR(body(o).velocity().x, ph.move / kStep, 1e-3f);
                EXPECT_NEAR(body(o).angularVelocity().y, glm::radians(ph.turn) / kStep, 1e-3f);
            }
    }
}

// A firm body asleep on the ground is held static; a push or a turn given to it acts in full when
// it wakes, as on any sleeping body.
TEST_F(BodyStep, ASleepingBodyTakesAPushOrATurnInFullFirmOrNot) {
    struct Case {
        const char* what;
        bool firm;
        Vec3 impulse, torque;
    };
    const Case cases[] = {
        {"push", false, {2, 0, 0}, {0, 0, 0}},
        {"push, firm", true, {2, 0, 0}, {0, 0, 0}},
        {"turn", false, {0, 0, 0}, {0, 3, 0}},
        {"turn, firm", true, {0, 0, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renewWorld();
        ground();
        auto& crate = box("crate", {0, 0.5f, 0});
        body(crate).setRestsFirm(c.firm);
        steps(4);
        body(crate).sleep();
        steps(3);
        // If the crate were awake, the push would prove nothing about waking.
        ASSERT_TRUE(body(crate).sleeping());
        body(crate).addForce(c.impulse, ForceMode::Impulse);
        body(crate).addTorque(c.torque, ForceMode::Impulse);
        steps(1);
        // Less what the ground's friction takes in the step.
        EXPECT_GE(body(crate).velocity().x, c.impulse.x * 0.5f / body(crate).mass() - 1e-3f);
        // A unit cube of mass 1 has inertia 1/6, so the full turn would be 18, above the cap of 7;
        // a quarter of it is 4.5 and stays reachable. Where a case has no turn, the bound is just
        // below 0.
        EXPECT_GE(body(crate).angularVelocity().y, c.torque.y * 0.25f / body(crate).inertia().y - 1e-3f);
    }
}

TEST_F(BodyStep, KinematicChildRidesOnItsFallingParent) {
    auto& parent = box("parent", {0, 50, 0});
    auto& rider = box("rider", {0, 52, 0}, Vec3(1), &parent);
    body(rider).setKinematic(true);
    steps(32);
    EXPECT_NEAR(rider.transform().position().y - parent.transform().position().y, 2.0f, 1e-4f);
    // The rider's velocity comes from its moves, so it may trail the parent by one step of
    // gravity, 9.81 / 64 = 0.153. After 32 steps the parent falls at about 4.9.
    EXPECT_NEAR(body(rider).velocity().y, body(parent).velocity().y, 9.81f * kStep + 1e-3f);
    EXPECT_LT(body(rider).velocity().y, -4.0f);
}

TEST_F(BodyStep, TemplateCopiesSimulateOnTheirOwn) {
    auto& templ = world->registerTemplate("crate", [](SceneObject& o) {
        o.add<Collider>();
        o.add<Body>().setMass(3.0f);
    });
    auto& a = world->instantiate(templ, Vec3(0, 10, 0), Quat(1, 0, 0, 0));
    auto& b = world->instantiate(templ, Vec3(5, 20, 0), Quat(1, 0, 0, 0));
    // Changes this copy alone: a falls while b hangs still.
    body(b).setUseGravity(false);
    steps(8);
    EXPECT_FLOAT_EQ(body(a).mass(), 3.0f);
    EXPECT_LT(a.transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(b.transform().position().y, 20.0f);
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_FLOAT_EQ(templ.transform().position().y, 0.0f) << "the template never simulates";
}

TEST_F(BodyStep, SwitchingKinematicKeepsThePoseAndZeroesVelocity) {
    auto& o = ball("ball", {0, 5, 0});
    steps(10);
    const Vec3 pos = o.transform().position();
    body(o).setKinematic(true);
    EXPECT_EQ(body(o).velocity(), Vec3(0.0f));
    steps(10);
    EXPECT_EQ(o.transform().position(), pos);
    body(o).setKinematic(false);
    steps(1);
    // One step of gravity, 0.153. The 1.53 gathered in the first ten steps must not come back.
    EXPECT_NEAR(body(o).velocity().y, -9.81f * kStep, 1e-6f);
}

TEST_F(BodyStep, FrozenAxesNeitherMoveNorTurn) {
    auto& o = box("cube", {0, 5, 0});
    Body& b = body(o);
    b.setFreeze(FreezePositionY | FreezeRotation);
    b.setVelocity({1, 0, 0});
    // Unfrozen, this would spin the cube at 5, and gravity, still on, would pull it down.
    b.addTorque({0, 5, 0}, ForceMode::VelocityChange);
    steps(16);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5.0f);
    EXPECT_NEAR(o.transform().position().x, 16 * kStep, 1e-5f);
    EXPECT_EQ(b.angularVelocity(), Vec3(0.0f));
}

TEST_F(BodyStep, NonFiniteInputIsRefusedWithAnErrorAndNeverReachesBullet) {
    auto& o = ball("ball", {0, 0, 0});
    Body& b = body(o);
    b.setUseGravity(false);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    b.setVelocity({nan, 0, 0});
    b.setAngularVelocity({0, inf, 0});
    b.addForce({inf, 0, 0});
    // One bad argument is enough: here the force is finite and the point is not.
    b.addForceAt({1, 0, 0}, {nan, 0, 0});
    b.addTorque({0, 0, nan});
    b.addExplosion(nan, {0, 0, 0}, 5);
    b.setMass(nan);
    b.setLocalCentreOfMass({0, inf, 0});
    // One error for each of the eight calls above.
    EXPECT_EQ(log.count(LogLevel::Error), 8);
    EXPECT_TRUE(log.has(LogLevel::Error, "[Physics] Body.addForce on \"ball\" refused a non-finite value."));
    steps(2);
    EXPECT_EQ(b.velocity(), Vec3(0.0f));
    EXPECT_EQ(b.angularVelocity(), Vec3(0.0f));
    EXPECT_EQ(o.transform().position(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(b.mass(), 1.0f);
}

TEST_F(BodyStep, RestingBodySleepsAndForcesWakeIt) {
    ground();
    auto& o = box("cube", {0, 0.5f, 0});
    steps(64 * 4);
    EXPECT_TRUE(body(o).sleeping());
    const float y = o.transform().position().y;
    steps(16);
    EXPECT_EQ(o.transform().position().y, y) << "no gravity creeps into a sleeper";
    body(o).addForce({0, 5, 0}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_FALSE(body(o).sleeping());
    EXPECT_GT(o.transform().position().y, y);
}

TEST_F(BodyStep, OnlyARealChangeRebuildsTheBodyAndItsContacts) {
    struct Case {
        const char* what;
        void (*unchanged)(Body&, Collider&);
        void (*changed)(Body&, Collider&);
    };
    // The first function writes back the value in force, the second a new one. The last pair works
    // on a box: writing its radius unchanged leaves it alone, while setSphere changes the shape
    // itself.
    const Case cases[] = {
        {"mass", [](Body& b, Collider&) { b.setMass(b.mass()); },
         [](Body& b, Collider&) { b.setMass(b.mass() * 2.0f); }},
        {"freeze", [](Body& b, Collider&) { b.setFreeze(b.freeze()); },
         [](Body& b, Collider&) { b.setFreeze(FreezeRotationY); }},
        {"kinematic", [](Body& b, Collider&) { b.setKinematic(b.kinematic()); },
         [](Body& b, Collider&) { b.setKinematic(true); }},
        {"centre of mass", [](Body& b, Collider&) { b.resetCentreOfMass(); },
         [](Body& b, Collider&) { b.setLocalCentreOfMass({0, -0.2f, 0}); }},
        {"box", [](Body&, Collider& c) { c.setBox(c.centre(), c.size()); },
         [](Body&, Collider& c) { c.setBox(c.centre(), c.size() * 0.5f); }},
        {"box size", [](Body&, Collider& c) { c.setSize(c.size()); },
         [](Body&, Collider& c) { c.setSize(c.size() * 0.5f); }},
        {"box centre", [](Body&, Collider& c) { c.setCentre(c.centre()); },
         [](Body&, Collider& c) { c.setCentre(c.centre() + Vec3(0, 0.1f, 0)); }},
        {"unused radius", [](Body&, Collider& c) { c.setRadius(c.radius()); },
         [](Body&, Collider& c) { c.setSphere(c.centre(), c.radius()); }},
    };
    ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = box(std::string("cube ") + c.what, {0, 0.5f, 0});
        auto& contacts = o.add<test::ContactLog>();
        // Lets the body be built and touch the ground before the counters are read.
        steps(4);
        const uint64_t before = physics().bodyRebuilds();
        const size_t begins = contacts.begins.size();
        for (int i = 0; i < 8; ++i) {
            c.unchanged(body(o), collider(o));
            // A step follows each write, so a rebuild put off until stepping is counted too.
            steps(1);
        }
        EXPECT_EQ(physics().bodyRebuilds(), before);
        EXPECT_EQ(contacts.begins.size(), begins) << "the resting contact stays";
        c.changed(body(o), collider(o));
        steps(1);
        EXPECT_EQ(physics().bodyRebuilds(), before + 1);
        world->destroy(o);
        steps(1);
    }
}

}  // namespace
