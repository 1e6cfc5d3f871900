#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/FloatText.h"
#include "engine/math/Math.h"
#include "engine/physics/Hinge.h"
#include "engine/physics/Joint6.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class Joints : public test::PhysicsFixture {};

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An arm hanging 1 m below a world pivot, its drive aiming 45 degrees to the side about z:
// gravity pulls against the spring, so holding the target tests drive strength and stability.
TEST_F(Joints, SwingDriveHoldsTheTargetAtEveryStepSize) {
    struct Case {
        float step;
        JointDrive drive;
    };
    const Case cases[] = {
        {0.02f, {5000, 0}},   {1.0f / 64, {5000, 0}}, {0.001f, {5000, 0}}, {0.0005f, {5000, 0}},
        {0.02f, {5000, 100}}, {0.0005f, {5000, 100}}, {0.001f, {800, 40}},
    };
    const Quat target = math::axisAngle(45.0f, {0, 0, 1});
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(text::floatText(c.step) + " spring " + text::floatText(c.drive.spring) + " damper " +
                     text::floatText(c.drive.damper));
        Time::setFixedStep(c.step);
        auto& arm = box("arm" + std::to_string(i++), {0, -1, 0}, {0.2f, 1.0f, 0.2f});
        auto& j = arm.add<Joint6>();
        j.setAnchor({0, 1, 0});
        j.setLinearMotion(JointMotion::Locked);
        j.setSwingDrive(c.drive);
        j.setTwistDrive(c.drive);
        j.setTargetRotation(target);
        world->runSeconds(3.0, 1.0 / 64);
        EXPECT_TRUE(j.connected());
        EXPECT_TRUE(finite(arm.transform().position()));
        EXPECT_LT(math::angleDeg(arm.transform().rotation(), target), 2.0f);
        EXPECT_LT(glm::length(body(arm).angularVelocity()), 0.2f);
        const Vec3 tip = arm.transform().toWorldPoint({0, 1, 0});
        EXPECT_LT(glm::length(tip), 0.01f) << "the pivot holds";
        world->destroy(arm);
        frames(1);
    }
}

// A drive that only holds a still pose lets its body sleep like any body at rest (a limp figure on
// the road must not stay awake for ever); a new drive or target wakes it and is followed.
TEST_F(Joints, ADriveAtRestLetsItsBodySleepAndAChangeWakesIt) {
    struct Case {
        const char* name;
        void (*change)(Joint6&);
        float endAngle;  // about z, degrees
        bool firm = false;  // asleep, it is held static until woken
    };
    const Case cases[] = {
        {"new target", [](Joint6& j) { j.setTargetRotation(math::axisAngle(-30.0f, {0, 0, 1})); }, -30.0f},
        {"spring let go", [](Joint6& j) { j.setSwingDrive({0, 3}); }, 0.0f},
        {"new target, firm", [](Joint6& j) { j.setTargetRotation(math::axisAngle(-30.0f, {0, 0, 1})); }, -30.0f,
         true},
        {"spring let go, firm", [](Joint6& j) { j.setSwingDrive({0, 3}); }, 0.0f, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& arm = box("arm" + std::to_string(i++), {0, -1, 0}, {0.2f, 1.0f, 0.2f});
        body(arm).setRestsFirm(c.firm);
        auto& j = arm.add<Joint6>();
        j.setAnchor({0, 1, 0});
        j.setLinearMotion(JointMotion::Locked);
        j.setSwingDrive({800, 40});
        j.setTargetRotation(math::axisAngle(45.0f, {0, 0, 1}));
        world->runSeconds(4.0, 1.0 / 64);
        EXPECT_TRUE(body(arm).sleeping());
        EXPECT_LT(math::angleDeg(arm.transform().rotation(), math::axisAngle(45.0f, {0, 0, 1})), 2.0f);
        c.change(j);
        EXPECT_FALSE(body(arm).sleeping());
        world->runSeconds(4.0, 1.0 / 64);
        EXPECT_LT(math::angleDeg(arm.transform().rotation(), math::axisAngle(c.endAngle, {0, 0, 1})), 3.0f);
        world->destroy(arm);
        frames(1);
    }
}

// An arm spun from the middle of its range into a limit, at either end of an uneven twist range and
// about a swing axis, slow or fast. A limp arm (weak drive) has its limits left out of the solve
// while far from them; they must be back in time to stop it where they stop the same arm without a
// drive, whose limits always stand.
TEST_F(Joints, AnArmSpunFromMidRangeStopsAtItsLimitLimpOrNot) {
    struct Case {
        const char* name;
        Vec3 spin;  // rad/s, world
    };
    const Case cases[] = {
        {"twist one way, slow", {3, 0, 0}},  {"twist one way, fast", {40, 0, 0}},
        {"twist other way, slow", {-3, 0, 0}}, {"twist other way, fast", {-40, 0, 0}},
        {"swing, slow", {0, 0, 3}},          {"swing, fast", {0, 0, -40}},
    };
    int i = 0;
    auto worstOvershoot = [&](const Vec3& spin, bool limp) {
        auto& arm = box("arm" + std::to_string(i++), {0, -1, 0}, {0.2f, 1.0f, 0.2f});
        body(arm).setMaxAngularSpeed(40.0f);
        auto& j = arm.add<Joint6>();
        j.setAnchor({0, 1, 0});
        j.setLinearMotion(JointMotion::Locked);
        j.setAngularMotion(JointMotion::Limited);
        j.setTwistLimits(-10.0f, 60.0f);
        j.setSwingLimits(20.0f, 45.0f);
        if (limp) {
            j.setTwistDrive({5, 0});
            j.setSwingDrive({5, 0});
        }
        steps(8);
        body(arm).setAngularVelocity(spin);
        body(arm).setVelocity(glm::cross(spin, Vec3(0, -1, 0)));  // about the pivot
        float worst = 0.0f;
        for (int k = 0; k < 128; ++k) {
            steps(1);
            worst = std::max(worst, j.angularOvershootDegrees());
        }
        world->destroy(arm);
        frames(1);
        return worst;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float loose = worstOvershoot(c.spin, false);
        EXPECT_LT(worstOvershoot(c.spin, true), loose + 3.0f);
        if (glm::length(c.spin) < 5.0f) {
            EXPECT_LT(loose, 1.0f) << "a slow arm stops at its limit";
        }
    }
}

TEST_F(Joints, TargetAngularVelocityTurnsTheBodyAgainstADamper) {
    auto& wheel = ball("wheel", {0, 0, 0});
    body(wheel).setUseGravity(false);
    body(wheel).setAngularDrag(0.0f);
    auto& j = wheel.add<Joint6>();
    j.setLinearMotion(JointMotion::Locked);
    j.setTwistDrive({0, 50});
    j.setTargetAngularVelocity({3, 0, 0});
    steps(64);
    EXPECT_NEAR(body(wheel).angularVelocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(glm::length(wheel.transform().position()), 0.0f, 1e-3f);
}

TEST_F(Joints, MaxForceLimitsWhatADriveCanDo) {
    auto& wheel = ball("wheel", {0, 0, 0});
    body(wheel).setUseGravity(false);
    body(wheel).setAngularDrag(0.0f);
    auto& j = wheel.add<Joint6>();
    j.setLinearMotion(JointMotion::Locked);
    j.setTwistDrive({0, 1e6f, 0.1f});
    j.setTargetAngularVelocity({50, 0, 0});
    steps(64);
    // A ball of mass 1, radius 0.5: inertia 0.1, so 0.1 N m for one second gives 1 rad/s.
    EXPECT_NEAR(body(wheel).angularVelocity().x, 1.0f, 0.05f);
}

TEST_F(Joints, LockedAndLimitedAxesHoldTheConnectedBody) {
    auto& base = box("base", {0, 0, 0});
    body(base).setKinematic(true);
    auto& slider = box("slider", {0, -2, 0});
    auto& j = slider.add<Joint6>();
    j.setConnectedBody(&body(base));
    j.setMotion(0, JointMotion::Locked);
    j.setMotion(1, JointMotion::Limited);
    j.setMotion(2, JointMotion::Locked);
    j.setAngularMotion(JointMotion::Locked);
    j.setLinearLimit(0.5f);
    steps(128);
    EXPECT_NEAR(slider.transform().position().y, -2.5f, 0.03f) << "falls to the limit and stops";
    EXPECT_NEAR(slider.transform().position().x, 0.0f, 1e-3f);
    base.transform().setPosition({3, 0, 0});
    steps(128);
    EXPECT_NEAR(slider.transform().position().x, 3.0f, 0.05f) << "follows the kinematic base";
}

// An arm 1 m along +x from a hinge about z at the origin: gravity turns it negative.
TEST_F(Joints, HingeStopsAtItsLimitOrBouncesOffIt) {
    struct Case {
        float bounciness;
        bool rebounds;
    };
    for (Case c : {Case{0.0f, false}, Case{0.9f, true}}) {
        SCOPED_TRACE(c.bounciness);
        auto& arm = box("arm", {1, 0, 0}, {2.0f, 0.2f, 0.2f});
        auto& h = arm.add<Hinge>();
        h.setAnchor({-1, 0, 0});
        h.setAxis({0, 0, 1});
        h.setUseLimits(true);
        h.setLimits(-30.0f, 30.0f);
        h.setBounciness(c.bounciness);
        float lowest = 0.0f, reboundPeak = -90.0f;
        bool hit = false;
        for (int k = 0; k < 128; ++k) {
            steps(1);
            const float a = h.angle();
            lowest = std::min(lowest, a);
            if (a < -28.0f) hit = true;
            if (hit) reboundPeak = std::max(reboundPeak, a);
        }
        EXPECT_TRUE(hit);
        EXPECT_GT(lowest, -33.0f);
        EXPECT_EQ(reboundPeak > -22.0f, c.rebounds);
        world->destroy(arm);
        frames(1);
    }
}

TEST_F(Joints, DisconnectLetsTheBodyFallAndADeadConnectedBodyBreaksTheJoint) {
    auto& arm = box("arm", {1, 0, 0}, {2.0f, 0.2f, 0.2f});
    auto& h = arm.add<Hinge>();
    h.setAnchor({-1, 0, 0});
    h.setAxis({0, 0, 1});
    steps(4);
    EXPECT_TRUE(h.connected());
    h.disconnect();
    EXPECT_FALSE(h.connected());
    steps(64);
    EXPECT_LT(arm.transform().position().y, -3.0f);

    auto& anchor = box("anchor", {10, 0, 0});
    body(anchor).setKinematic(true);
    auto& load = box("load", {10, -2, 0});
    auto& j = load.add<Joint6>();
    j.setConnectedBody(&body(anchor));
    j.setLinearMotion(JointMotion::Locked);
    steps(4);
    EXPECT_TRUE(j.connected());
    world->destroy(anchor);
    steps(32);
    EXPECT_FALSE(j.connected());
    EXPECT_LT(load.transform().position().y, -3.0f);
}

TEST_F(Joints, AJointWithoutABodyIsReportedOnce) {
    auto& o = world->create("loose");
    o.add<Joint6>();
    steps(3);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "needs a running Body on its object"));
}

}  // namespace
