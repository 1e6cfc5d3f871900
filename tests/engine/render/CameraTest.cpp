// Camera conversions, the main-camera rule and culling, all headless.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Compares axis by axis with an absolute tolerance, so eps has to suit the unit: pixels, viewport
// fractions or world units.
void expectNear(const Vec3& a, const Vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public test::WorldFixture {
protected:
    // Ten units above the origin looking straight down: screen up is world +z.
    Camera& topDown(float size = 5.0f) {
        // The 90 degree turn about x points the camera's forward axis to world -y. The
        // orthographic size is half the height of the view, so 5 shows 10 units from bottom to
        // top.
        auto& o = world->create("Camera");
        o.transform().setPose(Vec3(0, 10, 0), engine::math::euler(Vec3(90, 0, 0)));
        auto& cam = o.add<Camera>();
        cam.setOrthographicSize(size);
        return cam;
    }
};

TEST_F(CameraTest, OrthographicTopDownMapsWorldPointsToPixelsAndRaysBack) {
    Camera& cam = topDown();
    world->start();
    // The pixel numbers in the table hold only for this screen size, so the test stops here if it
    // differs.
    ASSERT_EQ(engine::Screen::width(), 1080);
    ASSERT_EQ(engine::Screen::height(), 1920);
    // Half the view is 5 units high and 5 × 1080/1920 = 2.8125 units wide.
    struct Case {
        // The third screen value is the depth along the view, not a pixel. For the last case x =
        // 1.40625 is half of 2.8125, giving 540 + 270 = 810, z = -2.5 is half of -5, giving 960 -
        // 480 = 480, and y = 3 lies 10 - 3 = 7 below the camera.
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {{0, 0, 0}, {540, 960, 10}},
        {{2.8125f, 0, 5}, {1080, 1920, 10}},
        {{-2.8125f, 0, -5}, {0, 0, 10}},
        {{1.40625f, 3, -2.5f}, {810, 480, 7}},
    };
    for (const Case& c : cases) {
        expectNear(cam.worldToScreen(c.world), c.screen, 2e-3f, "worldToScreen");
        // Viewport coordinates are the pixels divided by the screen size. The depth stays in world
        // units, hence the divisor 1.
        expectNear(cam.worldToViewport(c.world), c.screen / Vec3(1080, 1920, 1), 2e-6f, "worldToViewport");
        expectNear(cam.screenToWorld(c.screen.x, c.screen.y, c.screen.z), c.world, 1e-4f, "screenToWorld");
        engine::Ray ray = cam.screenRay(Vec2(c.screen));
        expectNear(ray.direction, Vec3(0, -1, 0), 1e-5f, "ray direction");
        EXPECT_NEAR(ray.origin.y, 10.0f - cam.nearClip(), 1e-4f) << "ray starts on the near plane";
        // The ray runs straight down with unit length, so the distance to the point is simply the
        // difference in height.
        expectNear(ray.point((ray.origin.y - c.world.y)), c.world, 1e-4f, "ray hits the point");
    }
}

TEST_F(CameraTest, PerspectiveRoundTripsAndCastsRaysFromTheCamera) {
    auto& o = world->create("Camera");
    const Vec3 eye(0, 5, -10);
    // Looking along -eye aims the camera at the origin, which must therefore appear in the centre
    // of the view at the depth |eye|, about 11.18.
    o.transform().setPose(eye, engine::math::looking(-eye));
    auto& cam = o.add<Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(60);
    world->start();

    expectNear(cam.worldToViewport(Vec3(0)), Vec3(0.5f, 0.5f, glm::length(eye)), 1e-5f, "centre");
    for (Vec3 p : {Vec3(1, 0, 2), Vec3(-3, 1, 4), Vec3(2, -1, -6)}) {
        const Vec3 s = cam.worldToScreen(p);
        expectNear(cam.screenToWorld(s), p, 1e-3f, "round trip");
        engine::Ray ray = cam.screenRay(Vec2(s));
        // Perspective rays all start at the eye, while the orthographic ones above start on the
        // near plane at the pixel's own place.
        expectNear(ray.origin, eye, 1e-6f, "from the camera");
        expectNear(ray.point(glm::distance(eye, p)), p, 1e-3f, "through the point");
    }
    // The top edge of the view sits at half the field of view above the forward axis.
    const Vec3 top = cam.viewportToWorld(Vec3(0.5f, 1.0f, 1.0f));
    // The field of view is the vertical angle, so 60 degrees leaves 30 above the axis.
    EXPECT_NEAR(engine::math::angleDeg(top - eye, o.transform().forward()), 30.0f, 1e-3f);
}

TEST_F(CameraTest, RenderTargetSizeDrivesPixelConversions) {
    Camera& cam = topDown();
    // The target has another shape than the portrait screen, so a conversion that still used the
    // screen size would miss the corner.
    cam.setTarget(engine::RenderTarget::create(256, 128));
    world->start();
    EXPECT_EQ(cam.pixelWidth(), 256);
    EXPECT_EQ(cam.pixelHeight(), 128);
    // Aspect 2: half the view is 10 units wide.
    expectNear(cam.worldToScreen(Vec3(10, 0, 5)), Vec3(256, 128, 10), 1e-3f, "corner");
}

TEST_F(CameraTest, MainIsTheFirstLiveEnabledMarkedCameraInSceneOrder) {
    auto& first = world->create("First");
    auto& second = world->create("Second");
    // Made before A, so it runs first; A still comes first in the scene.
    auto& b = second.add<Camera>();
    auto& a = first.add<Camera>();
    auto& unmarked = world->create("Unmarked").add<Camera>();
    world->start();
    EXPECT_EQ(Camera::main(), nullptr) << "nothing marked main";

    a.setMain(true);
    b.setMain(true);
    EXPECT_EQ(Camera::main(), &a);
    // Disabling the component and, below, deactivating the object are separate switches, and
    // either one takes a camera out of the search.
    a.setEnabled(false);
    EXPECT_EQ(Camera::main(), &b);
    second.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "inactive objects do not count";
    // Switched on again first, so that only the destruction can explain why b is no longer found.
    second.setActive(true);
    engine::destroy(b);
    EXPECT_EQ(Camera::main(), nullptr) << "destroyed cameras do not count";
    a.setEnabled(true);
    EXPECT_EQ(Camera::main(), &a);
    EXPECT_FALSE(unmarked.isMain());
}

TEST_F(CameraTest, DrawsOnlyRunningVisualsOnMaskedLayersInsideTheView) {
    Camera& cam = topDown();
    // Bits 0 and 8 are set, so layers 0 and 8 are drawn.
    cam.setCullingMask(1u << 0 | 1u << 8);
    // Each undrawn case fails for a single reason. For instance, x = 40 is far outside the half
    // width of 2.8125 but on a drawn layer, while the masked layers 3 and 31 sit in the middle of
    // the view. enabled belongs to the visual, active to its object.
    struct Case {
        const char* name;
        int layer;
        Vec3 at;
        bool enabled;
        bool active;
        bool drawn;
    } cases[] = {
        {"default layer", 0, {0, 0, 0}, true, true, true},
        {"layer 8", 8, {1, 0, 1}, true, true, true},
        {"layer 3 masked out", 3, {0, 0, 0}, true, true, false},
        {"layer 31 masked out", 31, {0, 0, 0}, true, true, false},
        {"off screen", 0, {40, 0, 0}, true, true, false},
        {"behind the far plane", 0, {0, -2000, 0}, true, true, false},
        {"disabled", 0, {0, 0, 0}, false, true, false},
        {"inactive", 8, {0, 0, 0}, true, false, false},
    };
    std::vector<engine::MeshVisual*> visuals;
    for (const Case& c : cases) {
        auto& o = world->create(c.name);
        o.setLayer(c.layer);
        o.transform().setPosition(c.at);
        auto& v = o.add<engine::MeshVisual>(engine::Mesh::box());
        v.setEnabled(c.enabled);
        o.setActive(c.active);
        // Kept in the order of the table, so visuals[i] belongs to cases[i] in the check below.
        visuals.push_back(&v);
    }
    // Started only after the switches are set, because a visual has to be running to be collected.
    world->start();
    std::vector<const engine::MeshVisual*> seen;
    engine::Renderer::get().collectVisible(cam, seen);
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool drawn = std::find(seen.begin(), seen.end(), visuals[i]) != seen.end();
        EXPECT_EQ(drawn, cases[i].drawn) << cases[i].name;
        // drawsLayer looks at the mask alone, so it also says yes for the visuals that are off
        // screen, disabled or inactive.
        EXPECT_EQ(cam.drawsLayer(cases[i].layer), cases[i].layer == 0 || cases[i].layer == 8) << cases[i].name;
    }
    // Layers run from 0 to 31. Shifting a 32-bit mask by -1 or 32 is undefined in C++, so the
    // range has to be checked before the shift.
    EXPECT_FALSE(cam.drawsLayer(-1));
    EXPECT_FALSE(cam.drawsLayer(32));
}

}  // namespace
