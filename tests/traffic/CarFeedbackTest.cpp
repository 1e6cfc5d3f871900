// Suspension and skid trails, and the body feedback: pulse, sway, music notes, and snapping back at death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Particles.h"
#include "engine/render/Trail.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/car/BriskoCar_Wheel.h"

using namespace BriskoTools;
using engine::Vec3;

namespace {

// One spawned car in a started world. Most tests call the update functions by hand with 1/64 s, so
// a number of calls stands for an exact time.
class Feedback : public test::CarFixture {
protected:
    Feedback() : car(spawn()) { world->start(); }
    BriskoCar_VisualFeedback& fb() { return *car.visualFeedback; }
    engine::Transform& bodyLook() { return fb().carVisualLocator->transform(); }
    // Turns the angle into a signed lean, so a small lean to the other side reads as -2 and not as
    // 358.
    float roll() {
        const float z = engine::math::eulerAngles(bodyLook().localRotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    }
    BriskoCar_Root& car;
};

TEST_F(Feedback, DriftingBackWheelsLeaveTrailsAtTheWheelsFootAndDeadCarsFreezeThem) {
    BriskoCar_Motion& m = motion(car);
    frames(1);
    auto trailOf = [](const engine::Handle<BriskoCar_Suspension>& s) { return s->trailRenderer.get(); };
    for (auto& s : m.frontSuspension) EXPECT_EQ(trailOf(s), nullptr) << "front wheels leave no mark";
    for (auto& s : m.backSuspension) EXPECT_FALSE(trailOf(s)->emitting()) << "off from the first frame";

    m.SetDrifting(true);
    car.UpdateFunctions(1.0f / 64.0f);
    for (auto& s : m.backSuspension) {
        engine::Trail* t = trailOf(s);
        EXPECT_TRUE(t->emitting());
        // The wheel's centre less its radius is where it meets the road; the trail sits kTrailLift
        // above that.
        const float foot = s->transform().position().y - s->wheelRadius;
        EXPECT_NEAR(t->transform().position().y, foot + BriskoCar_Suspension::kTrailLift, 1e-4f);
        EXPECT_NEAR(t->transform().position().x, s->transform().position().x, 1e-4f);
    }
    // The car dies while drifting and the drift is then switched off. A live car would stop its
    // trails on the next update, so trails still emitting show that the update skipped them.
    kill(car);
    m.SetDrifting(false);
    car.UpdateFunctions(1.0f / 64.0f);
    for (auto& s : m.backSuspension) EXPECT_TRUE(trailOf(s)->emitting()) << "a dead car's trails keep their state";
}

TEST_F(Feedback, AlwaysEmittingTrailIgnoresTheDriftFlag) {
    auto& s = *motion(car).backSuspension[0];
    s.alwaysEmmitting = true;
    car.UpdateFunctions(1.0f / 64.0f);
    EXPECT_TRUE(s.trailRenderer->emitting());
    // Clearing the flag hands control back to the drift state, which is off here, so the trail
    // stops on the next update.
    s.alwaysEmmitting = false;
    car.UpdateFunctions(1.0f / 64.0f);
    EXPECT_FALSE(s.trailRenderer->emitting());
}

TEST_F(Feedback, SphereColliderGivesTheWheelRadiusAndEveryWheelIsGrounded) {
    auto& obj = world->create("wheel");
    // The object stays inactive until all three components are on it, so that on activation the
    // suspension can find the collider, and the suspension and wheel each other.
    obj.setActive(false);
    obj.add<engine::Collider>().setSphere(Vec3(0), 0.45f);
    auto& s = obj.add<BriskoCar_Suspension>();
    auto& w = obj.add<BriskoCar_Wheel>();
    obj.setActive(true);
    EXPECT_FLOAT_EQ(s.wheelRadius, 0.45f);
    EXPECT_FLOAT_EQ(s.GetWheelDiameter(), 0.9f);
    EXPECT_EQ(s._Wheel.get(), &w);
    EXPECT_EQ(w.suspension.get(), &s);
    // The test puts no ground under this wheel, and it still reports itself grounded.
    EXPECT_TRUE(s.Grounded());
}

TEST_F(Feedback, PulsePeaksHalfwayAndReturnsToNormalSize) {
    fb().TriggerPulse(0.2f, 0.25f);
    // The pulse lasts 0.25 s, or 16 frames, and follows half a sine wave: frame 4 gives 1 + 0.2 *
    // 0.707 = 1.141, frame 8 the peak of 1.2, frame 16 normal size.
    const std::pair<int, float> table[] = {
        {4, 1.0f + 0.2f * std::sin(engine::math::kPi * 0.25f)}, {8, 1.2f}, {16, 1.0f}};
    int done = 0;
    for (auto [frame, scale] : table) {
        // The frame numbers are totals from the trigger, so done carries over from row to row.
        for (; done < frame; ++done) fb().UpdateFunction(1.0f / 64.0f);
        EXPECT_NEAR(bodyLook().localScale().x, scale, 1e-4f) << "after frame " << frame;
        EXPECT_NEAR(bodyLook().localScale().y, scale, 1e-4f);
    }
    EXPECT_FALSE(fb().myPulse.IsPulsing());
}

TEST_F(Feedback, RepeatingSwayKeepsGoingUntilStoppedAndTakesAShorterLengthAtOnce) {
    fb().TriggerTilt(2.0f, 0.9f, false);
    // 200 frames are 3.125 s, more than three sways of 0.9 s.
    for (int i = 0; i < 200; ++i) fb().UpdateFunction(1.0f / 64.0f);
    EXPECT_TRUE(fb().IsTilting());
    fb().TriggerTilt(2.0f, 1.0f, false);
    for (int i = 0; i < 16; ++i) fb().UpdateFunction(1.0f / 64.0f);
    EXPECT_NEAR(roll(), 2.0f, 1e-3f) << "a quarter sway: full lean";
    // The timer stands at 0.25 s. Against a length of 0.5 s that is half a sway, where the lean
    // passes through zero.
    fb().SetTiltDuration(0.5f);
    // A step of zero works out the lean again without moving the timer.
    fb().UpdateFunction(0.0f);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f) << "the same timer against half the length";
    fb().StopTilting();
    EXPECT_FALSE(fb().IsTilting());
    EXPECT_NEAR(roll(), 0.0f, 1e-4f);
}

TEST_F(Feedback, OneOffSwayEndsAfterItsLength) {
    fb().TriggerTilt(3.0f, 0.5f, true);
    // 0.5 s is 32 frames; the 33rd takes the timer past the end.
    for (int i = 0; i < 33; ++i) fb().UpdateFunction(1.0f / 64.0f);
    EXPECT_FALSE(fb().IsTilting());
}

TEST_F(Feedback, ACarThatDiesMidPulseSnapsBackUprightAndQuiet) {
    fb().TriggerPulse(0.2f, 0.25f);
    fb().TriggerTilt(2.0f, 1.0f, false);
    fb().TriggerMusicalNotes();
    for (int i = 0; i < 10; ++i) fb().UpdateFunction(1.0f / 64.0f);
    kill(car);
    fb().UpdateFunction(1.0f / 64.0f);
    // Ten frames in, the pulse is still well above normal size, so exact equality shows a reset
    // and not a fade that happened to finish.
    EXPECT_EQ(bodyLook().localScale(), Vec3(1.0f));
    EXPECT_NEAR(roll(), 0.0f, 1e-4f);
    EXPECT_FALSE(fb().IsTilting());
    EXPECT_FALSE(fb().myMusicalNoteParticles->isEmitting());
}

TEST(PulseAndTilt, WithoutALengthTheyStayAtRest) {
    Pulse p;
    // Dividing by this length would give no usable progress, so the pulse must stay at exactly 1.
    p.TriggerPulse(0.5f, 0.0f);
    p.UpdatePulsing(0.1f);
    EXPECT_EQ(p.GetPulseScale(), Vec3(1.0f));
    Tilt t;
    EXPECT_EQ(t.GetTiltAngle(), 0.0f);
}

}  // namespace
