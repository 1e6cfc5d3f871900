// The screen headless: virtual size, safe area, capture only at the end of a frame, frames that go
// to the null backend, and pictures written with row 0 at the bottom.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/Routine.h"
#include "tests/support/WorldFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::Image;
using engine::Screen;

// Times 255 these are 51, 102 and 153, whole numbers, so the colour survives storage in eight bits
// and can be compared exactly.
const Color kSky{0.2f, 0.4f, 0.6f, 1.0f};

// Records what a capture gives at two moments of one frame. The images are members so that the
// test can read them after the routine has moved on.
struct Capturer : engine::Component {
    Image atEnd, block, early;
    engine::Routine grab() {
        // Runs inside startRoutine(), before the first suspension, and therefore outside the
        // moment when capturing is allowed.
        early = Screen::capture();
        co_await engine::wait::endOfFrame();
        atEnd = Screen::capture();
        // On a 720 x 1280 screen only 20 columns remain right of 700 and 10 rows above 1270, so
        // the 40 x 20 request comes back as 20 x 10.
        block = Screen::readBlock(700, 1270, 40, 20);
    }
};

class ScreenTest : public test::WorldFixture {};

TEST_F(ScreenTest, VirtualSizeIsSettableButNeverZero) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FALSE(Screen::hasWindow());
    Screen::setSize(720, 1280);
    // A size with one bad side is refused as a whole: the valid 500 is not taken over either, and
    // each refusal logs one warning.
    Screen::setSize(0, 500);
    Screen::setSize(500, -1);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
    Screen::setSize(720, 1280);
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{0, 0, 720, 1280}));
    Screen::setSafeArea({0, 60, 720, 1160});
    // An area that was set keeps its numbers through a resize. After the reset it follows the
    // current size again.
    Screen::setSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{0, 60, 720, 1160}));
    Screen::resetSafeArea();
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, CaptureWorksOnlyAtTheEndOfAFrameAndShowsTheClearColourHeadless) {
    Screen::setSize(720, 1280);
    auto& cam = world->create("Camera").add<engine::Camera>();
    cam.setMain(true);
    cam.setClearColor(kSky);
    auto& c = world->create("Capturer").add<Capturer>();
    world->start();
    // The routine runs up to its first co_await in this call, so the early capture and its warning
    // can be checked before any frame.
    c.startRoutine(c.grab());
    EXPECT_TRUE(c.early.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "end-of-frame"));
    frames(1);
    ASSERT_EQ(c.atEnd.width(), 720);
    ASSERT_EQ(c.atEnd.height(), 1280);
    EXPECT_EQ(c.atEnd.channels(), 3);
    // The capture has three channels and no alpha, so pixel() reports 1 there.
    EXPECT_EQ(c.atEnd.pixel(0, 0), (Color{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1}));
    // Opposite corners agree, as the headless picture is one flat colour.
    EXPECT_EQ(c.atEnd.pixel(719, 1279), c.atEnd.pixel(0, 0));
    EXPECT_EQ(c.block.width(), 20) << "clipped to the screen";
    EXPECT_EQ(c.block.height(), 10);
    EXPECT_FALSE(Screen::canCapture()) << "closed again after the frame";
}

TEST_F(ScreenTest, HeadlessRenderTargetReadsItsCamerasClearColour) {
    auto target = engine::RenderTarget::create(64, 32);
    auto& cam = world->create("Preview").add<engine::Camera>();
    cam.setTarget(target);
    cam.setClearColor(Color{1, 0, 0, 0});
    world->start();
    // No frame has run: unlike a screen capture, reading a target does not wait for the end of
    // one.
    Image img = target->read();
    EXPECT_EQ(img.channels(), 4);
    EXPECT_EQ(img.pixel(10, 10), (Color{1, 0, 0, 0})) << "alpha kept";
    // The clear colour comes from the camera at the time of reading; with its camera disabled the
    // same target reads transparent black.
    cam.setEnabled(false);
    EXPECT_EQ(target->read().pixel(10, 10), (Color{0, 0, 0, 0}));
}

TEST_F(ScreenTest, HeadlessFramesGoToTheNullBackendAndDrawNothing) {
    auto& cam = world->create("Camera").add<engine::Camera>();
    cam.setMain(true);
    // Something drawable is in the world, so the zero counts below cannot come from an empty
    // scene.
    world->create("Box").add<engine::MeshVisual>(engine::Mesh::box(engine::Vec3(1.0f), Color{1, 1, 1, 1}));
    world->start();
    frames(2);
    auto& renderer = engine::Renderer::get();
    EXPECT_TRUE(renderer.backend().isNull());
    EXPECT_EQ(&engine::Renderer::currentBackend(), &renderer.backend());
    EXPECT_EQ(renderer.lastFrame().cameras, 0) << "nothing gathered for a backend that cannot draw";
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    // The renderer goes with the world, so the reference above must not be used after this; the
    // static currentBackend() still answers.
    world.reset();
    EXPECT_TRUE(engine::Renderer::currentBackend().isNull()) << "no renderer: the null backend answers reads";
}

TEST(Image, EncodedFilesPutRowZeroAtTheBottom) {
    Image img(4, 3, 3);
    img.fill(Color{0, 0, 1, 1});
    img.setPixel(0, 0, Color{1, 0, 0, 1});  // lower-left
    img.setPixel(3, 2, Color{0, 1, 0, 1});  // upper-right
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // PNG is lossless and must match exactly. JPEG blends a lone coloured pixel with the blue
        // around it, even at quality 100, hence the wide margin.
        int tolerance;
    } cases[] = {{"png", img.encodePng(), 0}, {"jpeg", img.encodeJpeg(100), 80}};
    for (const Case& c : cases) {
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load_from_memory(c.bytes.data(), static_cast<int>(c.bytes.size()), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << c.what;
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 3);
        // stb_image returns the top row first, so the image's row 2 is row 0 here and its row 0 is
        // row 2. With three bytes a pixel the offsets are 9 and 24.
        const unsigned char* topRight = px + (0 * 4 + 3) * 3;
        const unsigned char* bottomLeft = px + (2 * 4 + 0) * 3;
        EXPECT_NEAR(topRight[1], 255, c.tolerance) << c.what;
        EXPECT_NEAR(bottomLeft[0], 255, c.tolerance) << c.what;
        EXPECT_NEAR(bottomLeft[2], 0, c.tolerance) << c.what;
        // The pixels were allocated by stb_image and have to be released through it.
        stbi_image_free(px);
    }
    EXPECT_TRUE(Image().encodePng().empty());
    // Cut at the edges to 4 - 2 = 2 by 3 - 1 = 2 pixels. Its (1, 1) is the source's (3, 2), the
    // green corner.
    Image part = img.block(2, 1, 10, 10);
    EXPECT_EQ(part.width(), 2);
    EXPECT_EQ(part.height(), 2);
    EXPECT_EQ(part.pixel(1, 1), (Color{0, 1, 0, 1}));
}

}  // namespace
