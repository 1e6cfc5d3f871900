// The conductor's head during play: the nearest car ahead within six units, back to the camera when
// it passes his side or leaves, and the weight and speed of each mode.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "round/Conductor_Static.h"
#include "round/conductor/LookAtNearbyCars.h"
#include "tests/support/RoundFixture.h"

namespace {

using engine::Vec3;
using Mode = LookAtNearbyCars::ConductorLookAtTarget;

class LookAt : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        car = SpawnCar(BriskoTools::CardinalDirection::CD_South, true);
        if (auto* b = car->object().get<engine::Body>()) b->setKinematic(true);
        look().ResetLookAt();
    }
    LookAtNearbyCars& look() const { return *mode().conductor->lookAtIK; }
    // The car put at an offset from him, in his own frame (+z ahead).
    void PutCar(const Vec3& local) {
        const engine::Transform& me = mode().conductor->transform();
        car->transform().setPosition(me.toWorldPoint(local));
    }
    Car* car = nullptr;
};

TEST_F(LookAt, HeFollowsTheNearestCarAheadWithinSixUnitsThenTurnsBackToTheCamera) {
    struct Case {
        Vec3 car;
        Mode before, after;
    };
    const Case cases[] = {
        {Vec3(0, 0, 7), Mode::NONE, Mode::NONE},      // too far to pick
        {Vec3(0.5f, 0, 5), Mode::NONE, Mode::CAR},    // ahead and near
        {Vec3(0, 0, 6.5f), Mode::CAR, Mode::CAMERA},  // left beyond six
        {Vec3(0, 0, 3), Mode::CAMERA, Mode::CAR},     // the next car ahead
        {Vec3(3, 0, 0.05f), Mode::CAR, Mode::CAMERA}, // beside him: dot below 0.1
    };
    for (const Case& k : cases) {
        ASSERT_EQ(look().mode(), k.before);
        PutCar(k.car);
        // The eased look point has to come round (from overhead, or past his side) before a mode holds.
        for (int i = 0; i < 128; ++i) {
            look().Step(1.0f / 64);
            if (look().mode() == k.after) break;
        }
        EXPECT_EQ(look().mode(), k.after) << k.car.x << ", " << k.car.z;
    }
}

TEST_F(LookAt, TheWeightAndTheSpeedFollowTheMode) {
    struct Case {
        Mode mode;
        float weight;
    };
    PutCar(Vec3(0, 0, 4));
    for (const Case& k : {Case{Mode::CAR, 0.35f}, Case{Mode::CAMERA, 1.0f}}) {
        if (k.mode == Mode::CAMERA) {
            PutCar(Vec3(0, 0, -20));
            look().LookAtCamera();
        }
        for (int i = 0; i < 400; ++i) look().Step(1.0f / 64);
        EXPECT_EQ(look().mode(), k.mode);
        EXPECT_NEAR(look().weight(), k.weight, 1e-3f);
    }
    // Toward the camera at a quarter of the look speed.
    const Vec3 from = look().lookAtPoint();
    PutCar(Vec3(0, 0, -20));
    mode().conductor->TriggerPoint(mode().conductor->transform().position() + Vec3(1, 0, 0), engine::Vec2(0.0f), false);
    EXPECT_EQ(look().target(), nullptr) << "pointing: no target";
    for (int i = 0; i < 40; ++i) look().Step(1.0f / 64);
    EXPECT_EQ(look().lookAtPoint(), from) << "without a target the look point stays";
    look().LookAtCamera();
    const float dt = 0.1f;
    look().Step(dt);
    const Vec3 cam = engine::Camera::main()->transform().position();
    const float moved = glm::length(look().lookAtPoint() - from) / glm::length(cam - from);
    EXPECT_NEAR(moved, dt * look().lookSpeed * LookAtNearbyCars::kCameraSpeedFactor, 1e-4f);
}

}  // namespace
