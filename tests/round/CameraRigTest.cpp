/*
 * Checks the camera rig as a whole and then its separate parts: focus, zoom, landscape pose, idle
 * drift, tilt, shake and flash. The rig tests steer through SmoothCamera or its focus offset, run
 * a known number of frames, and compare the camera's size and the focus position with values
 * worked out by hand. The part tests add one component to a running world and feed it rates, keys
 * or calls directly. Shake state, the random source, the time scale and device settings are
 * global, so tests set them before the frames that depend on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/qvlib/QvTween.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "round/SmoothCamera.h"
#include "round/camera/CameraFlash.h"
#include "round/camera/CameraFocusOffset.h"
#include "round/camera/CameraIdleOffset.h"
#include "round/camera/CameraRig.h"
#include "traffic/emergencies/CameraShake.h"
#include "round/camera/CameraTiltOffset.h"
#include "round/camera/LandscapeCameraOffset.h"
#include "round/camera/OrthographicDeviceTilter.h"
#include "round/camera/TiltRate.h"
#include "engine/input/Key.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Vec3;
// A power of two, so adding up frames brings no rounding error and a timer of 0.25 s ends after
// exactly 16 of them.
constexpr float kFrame = 1.0f / 64;
// Expected sizes are multiples of this: a multiplier of 0.7 means 11.2.
constexpr float kSize = 16.0f;

// The tolerance applies to each axis by itself, not to the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The game's rig over a main orthographic camera, one physics step per frame.
class CameraRigTest : public test::WorldFixture {
  protected:
    // The size is set on the camera before the rig is built, because the tests expect the rig's
    // default size to equal it. The world starts last, with camera and rig in place.
    CameraRigTest() {
        engine::Time::setFixedStep(kFrame);
        auto& camObj = world->create("GameCamera");
        camObj.transform().setPose(Vec3(0, 30, 0), engine::math::euler(Vec3(90, 0, 0)));
        camera = &camObj.add<engine::Camera>();
        camera->setMain(true);
        camera->setOrthographic(true);
        camera->setOrthographicSize(kSize);
        smooth = &CameraRig::Build(*world, *camera);
        focus = smooth->_focusOffset.get();
        world->start();
    }
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }

    engine::Camera* camera = nullptr;
    SmoothCamera* smooth = nullptr;
    CameraFocusOffset* focus = nullptr;
};

// The opening zoom is 16 * 0.12 = 1.92, to be reached at rate 12. The loose half unit on the
// position leaves room for what the rig moves in its first frame.
TEST_F(CameraRigTest, TheRigOpensOnTheCloseUpAndKeepsTheCameraWhereItWas) {
    frames(1);
    expectNear(camera->transform().position(), Vec3(0, 30, 0), 0.5f);
    EXPECT_EQ(focus->targetLocalPosition, CameraFocusOffset::kOpeningTarget);
    EXPECT_FLOAT_EQ(focus->targetOrthographicSize, kSize * 0.12f);
    EXPECT_FLOAT_EQ(focus->_focusSpeed, 12.0f);
    EXPECT_FLOAT_EQ(focus->defaultOrthographicSize, kSize);
}

// Point is what goes in, while target, size and rate are what the focus must hold afterwards.
// These are goals, checked without running a frame, so no easing comes into it.
struct FocusCase {
    const char* name;
    Vec3 point;
    bool restrict, worldPosition;
    Vec3 target;
    float size, rate;
};

// The box reaches 2 to each side on x and z, and height is dropped even for a free target: {-3, 4,
// 9} becomes {-2, 0, 2} when restricted, while {5, 2, -7} keeps its x and z.
TEST_F(CameraRigTest, FocusTargetsAreClampedToTheirBoxAndSetTheZoomAndRate) {
    frames(1);
    const FocusCase cases[] = {
        {"restricted, 5 to the side", {5, 0, 0}, true, false, {2, 0, 0}, kSize * 0.7f, 10},
        {"restricted, both axes", {-3, 4, 9}, true, false, {-2, 0, 2}, kSize * 0.7f, 10},
        {"free", {5, 2, -7}, false, false, {5, 0, -7}, kSize * 0.7f, 10},
        {"world position", {5, 9, -3}, true, true, {2, 0, -2}, kSize * 0.5f, 8},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The world position case enters through SmoothCamera with its own zoom, 0.5 * 16 = 8,
        // where the direct call uses 0.7. It must stay the last case, since the reset below is
        // expected to keep its rate of 8.
        if (c.worldPosition)
            smooth->SetViewWorldPosition(c.point, 0.5f, 2.0f);
        else
            focus->SetTargetPosition(c.point, c.restrict);
        expectNear(focus->targetLocalPosition, c.target);
        EXPECT_FLOAT_EQ(focus->targetOrthographicSize, c.size);
        EXPECT_FLOAT_EQ(focus->_focusSpeed, c.rate);
    }
    smooth->ResetView();
    EXPECT_EQ(focus->targetLocalPosition, Vec3(0.0f));
    EXPECT_FLOAT_EQ(focus->targetOrthographicSize, kSize);
    EXPECT_FLOAT_EQ(focus->_focusSpeed, 8.0f) << "the reset keeps the rate";
}

// Slow motion shrinks the physics step with the time scale, so the steps still come once a frame; the
// focus moves by the real frame's share whatever the scale.
TEST_F(CameraRigTest, FocusAndSizeEaseByTheRealFramesShareEvenInSlowMotion) {
    // The opening close-up is left behind first, so that it has no part in the measured frame.
    frames(1);
    smooth->ResetView();
    seconds(3);
    for (float scale : {1.0f, 0.05f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        engine::Time::setScale(scale);
        engine::Time::setFixedStep(kFrame * scale);
        focus->transform().setLocalPosition(Vec3(0.0f));
        camera->setOrthographicSize(kSize);
        focus->SetTargetPosition(Vec3(1.6f, 0, 0), true);
        frames(1);  // the new scale applies from the next frame
        // The start is read after a frame has already moved it, so the check holds for one step
        // from wherever the focus is, not just from zero.
        const Vec3 start = focus->transform().localPosition();
        const float startSize = camera->orthographicSize();
        frames(1);
        // The share is 10/64 = 0.15625. From 0 toward 1.6 a step is 0.25, and from 16 toward 11.2
        // the size drops by 0.75. Were the share scaled by 0.05 too, the step would be about
        // 0.012, far outside the tolerance.
        const float share = kFrame * 10;
        EXPECT_NEAR(focus->transform().localPosition().x, start.x + (1.6f - start.x) * share, 1e-5f);
        EXPECT_NEAR(camera->orthographicSize(), startSize + (kSize * 0.7f - startSize) * share, 1e-4f);
    }
}

// A zoom to half size over 0.25 s takes 16 frames: 16 falls to 12 after eight and to 8 after
// sixteen. An eased zoom would not be at 12 half way.
TEST_F(CameraRigTest, ALinearZoomLandsOnItsTargetWhenItsTimerPassesAndHandsOver) {
    frames(1);
    smooth->ResetView();
    // Easing only approaches its target, so it gets four seconds to come within a thousandth
    // before the straight zoom starts from there.
    seconds(4);
    ASSERT_NEAR(camera->orthographicSize(), kSize, 1e-3f);
    smooth->TriggerLinearZoom(0.5f, 0.25f);
    frames(8);
    EXPECT_NEAR(camera->orthographicSize(), kSize * 0.75f, 1e-3f) << "half way at half the time";
    frames(8);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), kSize * 0.5f);
    EXPECT_FALSE(focus->_useLinearZoom);
    // Easing is in charge again by now. If its target were still the full size, the camera would
    // drift back during these frames.
    frames(16);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), kSize * 0.5f) << "the eased target is the same size";
    // The forced size applies at once, with no frame in between.
    smooth->ForceSetOrthographicScaleMultiplier(0.75f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), kSize * 0.75f);
}

// Landscape and other orientations alternate, so each turn after the first has to change the size,
// from 16 to 9.6 or back. FaceUp counts as not landscape and returns to the full size.
TEST_F(CameraRigTest, TheLandscapePoseZoomsOnlyInLandscape) {
    auto* pose = focus->landscapeCameraOffset.get();
    ASSERT_NE(pose, nullptr);
    pose->orthographicSizeMultiplier = 0.6f;
    frames(1);
    smooth->ResetView();
    struct Case {
        engine::DeviceOrientation orientation;
        float multiplier;
    };
    for (Case c : {Case{engine::DeviceOrientation::Portrait, 1.0f}, Case{engine::DeviceOrientation::LandscapeLeft, 0.6f},
                   Case{engine::DeviceOrientation::FaceUp, 1.0f}, Case{engine::DeviceOrientation::LandscapeRight, 0.6f}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        pose->OnDeviceRotate(c.orientation);
        EXPECT_FLOAT_EQ(pose->GetOrthoMultiplier(), c.multiplier);
        seconds(4);
        EXPECT_NEAR(camera->orthographicSize(), kSize * c.multiplier, 1e-3f);
    }
}

// The twin has the same seed, so it predicts each value as long as it is asked in the same order:
// a time from 1 to 2, then y, x and z within their limits. An extra draw anywhere would put the
// two out of step.
TEST_F(CameraRigTest, TheIdleDriftDrawsItsNextTimeAndTargetInOrder) {
    engine::Rng rng(77), twin(77);
    engine::Random::setShared(&rng);
    auto* idle = &world->create("Idle").add<CameraIdleOffset>();
    idle->idleOffsetLimits = Vec3(1, 2, 3);
    frames(1);
    EXPECT_EQ(idle->transform().localPosition(), Vec3(0.0f)) << "off until enabled";
    idle->Enable(true);
    for (int draw = 0; draw < 3; ++draw) {
        // A changed time is the sign that a new draw has happened. It is read after Enable, so
        // enabling must not draw by itself.
        const float before = idle->_idleTimerMAX;
        while (idle->_idleTimerMAX == before) frames(1);
        SCOPED_TRACE("draw " + std::to_string(draw));
        EXPECT_FLOAT_EQ(idle->_idleTimerMAX, twin.rangeF(1, 2));
        // Separate declarators run from left to right. As arguments of one constructor call, the
        // three draws could happen in an unspecified order.
        const float y = twin.rangeF(-2, 2), x = twin.rangeF(-1, 1), z = twin.rangeF(-3, 3);
        EXPECT_EQ(idle->_idleTargetOffset, Vec3(x, y, z));
    }
    // The generator is a local, so the shared pointer must not outlive this function.
    engine::Random::setShared(nullptr);
}

// Parts on their own, without the rig, so nothing else moves the transform under test.
class CameraPartsTest : public test::WorldFixture {
  protected:
    CameraPartsTest() { world->start(); }
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    template <class T>
    T& part(const char* name) {
        return world->create(name).add<T>();
    }
};

// Rotates says whether the transform is written at all, which differs from being written with a
// zero tilt.
struct TiltCase {
    const char* name;
    float startX, startY;
    Vec3 rate;
    float x, y;
    bool rotates;
};

// A rate of 0.39 on either axis is still ignored. Turning works both ways, but x goes only between
// level and tilted: tipping back from 0.5 closes a quarter of the gap to zero and gives 0.375. A
// rate of 9 would be 2.25 gaps and is held to one, so the offset stops at 1.
TEST_F(CameraPartsTest, TheDeviceTilterKeepsItsDeadZoneAndTiltsXOnlyOneWay) {
    const TiltCase cases[] = {
        {"inside the dead zone", 0, 0, {0.39f, -0.39f, 0}, 0, 0, false},
        {"turned left", 0, 0, {0, -1, 0}, 0, 0.25f, true},
        {"turned right, twice as fast", 0, 0, {0, 2, 0}, 0, -0.5f, true},
        {"tipped forward", 0, 0, {-1, 0, 0}, 0.25f, 0, true},
        {"tipped back from a tilt", 0.5f, 0, {1, 0, 0}, 0.375f, 0, true},
        {"tipped back when level stays level", 0, 0, {1, 0, 0}, 0, 0, true},
        {"a hard turn moves all the way", 0, 0, {0, -9, 0}, 0, 1, true},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& t = part<OrthographicDeviceTilter>("Tilt");
        // An odd starting rotation shows whether the tilter wrote anything: inside the dead zone
        // it survives, while a tilt of zero replaces it with the level pose.
        const engine::Quat marker = engine::math::euler(Vec3(0, 45, 0));
        t.transform().setLocalRotation(marker);
        t._currentxOffset = c.startX;
        t._currentyOffset = c.startY;
        // dt 0.5 at the default speed 0.5: a quarter of the gap per unit of rate.
        t.Tilt(c.rate, 0.5f);
        EXPECT_FLOAT_EQ(t._currentxOffset, c.x);
        EXPECT_FLOAT_EQ(t._currentyOffset, c.y);
        // A full offset is 30 degrees, negated, and the y offset turns about z: 0.25 gives -7.5
        // degrees.
        const engine::Quat want =
            c.rotates ? engine::math::euler(Vec3(c.x * -30, 0, c.y * -30)) : marker;
        EXPECT_LT(engine::math::angleDeg(t.transform().localRotation(), want), 0.01f);
        world->destroy(t.object());
    }
}

// The dividing rate is 0.2, not zero. A rate of 0.1 lies under it and moves the offset toward +1
// by 0.05, a rate of 1 moves it toward -1 by 0.5, and 0.2 itself leaves it level. The share uses
// the rate's size without its sign.
TEST_F(CameraPartsTest, TheTiltOffsetTurnsAboutItsThresholdBothWays) {
    struct Case {
        Vec3 rate;
        float x, y;
    };
    // dt 0.25 at speed 2: half the gap per unit of rate.
    for (const Case c : {Case{{0.1f, 0.1f, 0}, 0.05f, 0.05f}, Case{{1, 1, 0}, -0.5f, -0.5f},
                         Case{{-1, 0.6f, 0}, 0.5f, -0.3f}, Case{{0.2f, 0.2f, 0}, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.rate.x) + ", " + std::to_string(c.rate.y));
        auto& t = part<CameraTiltOffset>("TiltOffset");
        t.Tilt(c.rate, 0.25f);
        EXPECT_FLOAT_EQ(t._currentxOffset, c.x);
        EXPECT_FLOAT_EQ(t._currentyOffset, c.y);
        // The offsets are used directly as degrees here, x about x and y about y.
        EXPECT_LT(engine::math::angleDeg(t.transform().localRotation(), engine::math::euler(Vec3(c.x, c.y, 0))),
                  0.01f);
        world->destroy(t.object());
    }
}

// With the setting off, a held key must give no rate either.
TEST_F(CameraPartsTest, ArrowKeysStandInForTheGyroscopeOnlyWhileTheTiltSettingIsOn) {
    using engine::Key;
    struct Case {
        bool setting;
        Key key;
        Vec3 rate;
    };
    const float k = TiltRate::kKeyRate;
    for (const Case c : {Case{true, Key::Up, {-k, 0, 0}}, Case{true, Key::Down, {k, 0, 0}},
                         Case{true, Key::Left, {0, -k, 0}}, Case{true, Key::Right, {0, k, 0}},
                         Case{false, Key::Left, {0, 0, 0}}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.key)) + (c.setting ? " on" : " off"));
        engine::Device::setGyroscopeEnabled(c.setting);
        engine::Input::injectKey(c.key, true);
        // An injected key is read on the next frame. The release gets a frame as well, so that no
        // key is still down in the next case.
        frames(1);
        EXPECT_EQ(TiltRate::Read(), c.rate);
        engine::Input::injectKey(c.key, false);
        frames(1);
        EXPECT_EQ(TiltRate::Read(), Vec3(0.0f));
    }
}

// Amount and duration are static, shared by all shakes and not tied to the world, so their initial
// values are read before anything is added.
TEST_F(CameraPartsTest, AShakeJittersForItsDurationThenDecaysAndSettlesBack) {
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.7f);
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.0f);
    auto& shake = part<CameraShake>("Shake");
    // Switching the object off and on around the move makes (1, 2, 3) the rest position that the
    // shake starts from and returns to.
    shake.object().setActive(false);
    shake.transform().setLocalPosition(Vec3(1, 2, 3));
    shake.object().setActive(true);
    frames(1);
    EXPECT_EQ(shake.transform().localPosition(), Vec3(1, 2, 3)) << "nothing to shake";
    shake.Add();
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.1f);
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.25f);
    // The duration of 0.1 s is 6.4 frames, so the seventh takes it to zero or below. Until then
    // the offset stays within the amount.
    for (int i = 0; i < 7; ++i) {
        frames(1);
        const float d = engine::math::distance(shake.transform().localPosition(), Vec3(1, 2, 3));
        EXPECT_LE(d, 0.25f);
    }
    EXPECT_LE(CameraShake::shakeDuration, 0.0f);
    const Vec3 last = shake.transform().localPosition();
    frames(8);
    EXPECT_EQ(shake.transform().localPosition(), last) << "the offset holds while the amount decays";
    EXPECT_GT(CameraShake::shakeAmount, 0.0f);
    // The amount is still above zero after eight frames and gone by the tenth. Only then does the
    // position snap back, with both values at exactly zero.
    frames(2);
    EXPECT_EQ(shake.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(CameraShake::shakeAmount, 0.0f);
    EXPECT_EQ(CameraShake::shakeDuration, 0.0f);
}

// The flash fades for the time given, then stays in progress with its image on for a while longer,
// and calls are ignored until that has ended too.
TEST_F(CameraPartsTest, AFlashIgnoresASecondCallWhileItRuns) {
    auto& imageObj = world->create("Flash");
    imageObj.add<engine::ui::UiRect>();
    auto& image = imageObj.add<engine::ui::UiImage>();
    imageObj.setActive(false);
    auto& flash = part<CameraFlash>("CameraFlash");
    flash.flashImage = image;
    // The alpha of 0.3 is not used: a flash starts fully opaque whatever its colour says.
    flash.flashColour = engine::Color{1, 0.9f, 0.8f, 0.3f};
    flash.TriggerFlash(0.5f);
    EXPECT_TRUE(imageObj.activeOwn());
    EXPECT_EQ(image.color(), (engine::Color{1, 0.9f, 0.8f, 1}));
    seconds(0.25);
    const engine::Color halfway = image.color();
    flash.flashColour = engine::Color{0, 1, 0, 1};
    flash.TriggerFlash(2.0f);
    EXPECT_EQ(image.color(), halfway) << "the running flash goes on";
    // This ends the first 0.5 s. A clear image here also shows that the ignored call did not
    // stretch the fade to two seconds.
    seconds(0.25);
    EXPECT_EQ(image.color(), (engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(imageObj.activeOwn());
    EXPECT_TRUE(flash._flashInProgress);
    seconds(0.5);
    EXPECT_FALSE(imageObj.activeOwn());
    EXPECT_FALSE(flash._flashInProgress);
    flash.TriggerFlash(0.5f);
    EXPECT_EQ(image.color(), (engine::Color{0, 1, 0, 1})) << "a new flash after the last one ended";
}

}  // namespace
