// Runs the real executable on the built-in check scene and looks at the picture it saves: drawn with
// the offscreen video driver (software GL), or headless.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/render/Screen.h"
#include "tests/support/QrReader.h"
#include "tests/support/WorldFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

using engine::Vec3;

using test::GameRun;
using test::runGame;

// The pixels lie three bytes each, with the top row first, as stb_image delivers them.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // y counts from the bottom, as the screen does.
    const unsigned char* at(int x, int y) const {
        // Turns the row round: in a picture 480 high, y = 0 reads stored row 479 and y = 479 reads
        // row 0. The bounds are not checked, so x and y must lie inside the picture.
        return rgb.data() + (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
};

// The 3 asks for RGB whatever the file holds, which lets PNG and JPEG share the same pixel
// arithmetic. A missing file leaves the size at 0 and rgb empty, and the size checks that follow
// each load report it.
Picture load(const fs::path& file) {
    Picture pic;
    int n = 0;
    unsigned char* px = stbi_load(file.c_str(), &pic.width, &pic.height, &n, 3);
    if (px) {
        pic.rgb.assign(px, px + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
        stbi_image_free(px);
    }
    return pic;
}

// Grey fails because its three channels lie close together, and yellow because its green is as
// high as its red.
bool isRed(const unsigned char* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }

// Mesa's software GL keeps a few allocations of its own (shader compiler, multisampling) past exit,
// in modules it has unloaded by then; a sanitizer build of the game would report them as ours.
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";

// Built on the world fixture so that a test can set up the same scene in its own process and ask
// that camera where things should appear in the picture the executable saved.
class RenderExecutable : public test::WorldFixture {
protected:
    RenderExecutable() {
        dir = fs::temp_directory_path() / ("zorvik-render-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RenderExecutable() override { fs::remove_all(dir); }
    // The size must stay the same as the one the tests give to Screen::setSize, or the positions
    // worked out here would not fit the saved picture.
    std::string common() const { return "--scene RenderCheck --size 270x480 --data-dir " + dir.string(); }
    fs::path dir;
};

// Finds the bounds of all the red pixels and compares them with the projected corners of the box's
// top face.
TEST_F(RenderExecutable, OffscreenFrameShowsTheRedBoxWhereTheCameraPutsIt) {
    const fs::path shot = dir / "check.png";
    GameRun r = runGame(kOffscreen, common() + " --frames 3 --screenshot " + shot.string());
    // Without a GL context the game carries on headless and says so. The test is skipped before
    // the exit code is looked at, since such a run tells nothing about drawing.
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic = load(shot);
    ASSERT_EQ(pic.width, 270) << r.output;
    ASSERT_EQ(pic.height, 480);

    // Where the box's top face should land, worked out by the same scene and camera headless.
    engine::Screen::setSize(270, 480);
    engine::RenderCheckScene::build(*world);
    world->start();
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 c = engine::RenderCheckScene::kBoxCenter, h = engine::RenderCheckScene::kBoxSize * 0.5f;
    // Two opposite corners of the top face are enough: lo has the smaller x and z and should land
    // at the lower left, hi at the upper right.
    const Vec3 lo = cam->worldToScreen(c + Vec3(-h.x, h.y, -h.z)), hi = cam->worldToScreen(c + Vec3(h.x, h.y, h.z));
    const Vec3 mid = cam->worldToScreen(c + Vec3(0, h.y, 0));

    // The bounds start inside out, so the first red pixel sets all four. If maxX is still -1
    // afterwards, there was none.
    int minX = pic.width, minY = pic.height, maxX = -1, maxY = -1, others = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            if (!isRed(pic.at(x, y))) {
                ++others;
                continue;
            }
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "no red pixels at all";
    // The bounds alone could come from a few stray pixels, so the middle of the face has to be red
    // too.
    EXPECT_TRUE(isRed(pic.at(static_cast<int>(mid.x), static_cast<int>(mid.y))));
    EXPECT_NEAR(minX, lo.x, 1.5);
    // A pixel covers the span from x to x + 1. If the last red one is 179, the face's right edge
    // lies at 180, hence the + 1 here and for the top edge.
    EXPECT_NEAR(maxX + 1, hi.x, 1.5);
    EXPECT_NEAR(minY, lo.y, 1.5);
    EXPECT_NEAR(maxY + 1, hi.y, 1.5);

    // Not blank: the ground is grey and lit, and differs from the shapes around it.
    const unsigned char* ground = pic.at(135, 240);
    // The sampled point is the middle of the 270x480 picture. Above 60 it is lit, and red within
    // 12 of green makes it grey.
    EXPECT_GT(ground[0], 60);
    EXPECT_NEAR(ground[0], ground[1], 12);
    // More than half of the picture, 64800 of 129600 pixels, must be something other than red.
    EXPECT_GT(others, pic.width * pic.height / 2);
    const Vec3 sphere = cam->worldToScreen(Vec3(-1.8f, 1.6f, 2.5f));
    const unsigned char* s = pic.at(static_cast<int>(sphere.x), static_cast<int>(sphere.y));
    // Yellow has much red and little blue, which tells the sphere from the grey ground.
    EXPECT_GT(s[0], s[2] + 60) << "the yellow sphere";
}

// The sun's shadow is looked up per pixel from a coordinate worked out at the corners: the box must
// darken the ground where its top's shadow falls, and not on its sunward side.
TEST_F(RenderExecutable, TheBoxShadowsTheGroundAwayFromTheSunOnly) {
    const fs::path shot = dir / "shadow.png";
    GameRun r = runGame(kOffscreen, common() + " --frames 3 --screenshot " + shot.string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic = load(shot);
    ASSERT_EQ(pic.width, 270) << r.output;

    engine::Screen::setSize(270, 480);
    engine::RenderCheckScene::build(*world);
    world->start();
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Vec3 sun(0.0f);
    // The direction is the way the light travels, so y is negative for a sun overhead. If no
    // directional light is found, sun stays zero and the assertion below stops the test before the
    // division by sun.y.
    for (const engine::Light* l : world->findAll<engine::Light>())
        if (l->type() == engine::LightType::Directional) sun = l->direction();
    ASSERT_LT(sun.y, -0.1f);
    const Vec3 c = engine::RenderCheckScene::kBoxCenter, h = engine::RenderCheckScene::kBoxSize * 0.5f;
    const Vec3 top = c + Vec3(0.0f, h.y, 0.0f);
    // Follows the light from the middle of the top face down to y = 0. With a top at height 2 and
    // sun.y at -0.5 the factor is 4, and 2 + 4 * -0.5 = 0.
    const Vec3 fall = top + sun * (top.y / -sun.y);
    const Vec3 ground(c.x, 0.0f, c.z);
    const Vec3 off = Vec3(fall.x, 0.0f, fall.z) - ground;
    // The two samples mirror each other about the box, 1.4 times as far out as the shadow of the
    // top's middle. Their distance from the box is the same, so only the side they lie on differs.
    const Vec3 lee = ground + off * 1.4f, sunward = ground - off * 1.4f;
    // Nearer in than this, the sample could fall on the box itself and not on the ground beside
    // it.
    ASSERT_GT(std::max(std::abs(lee.x - c.x), std::abs(lee.z - c.z)), h.x + 0.1f) << "inside the box's footprint";

    // One channel is enough to compare brightness, as the ground is grey.
    auto red = [&](const Vec3& at) {
        const Vec3 p = cam->worldToScreen(at);
        return static_cast<int>(pic.at(static_cast<int>(p.x), static_cast<int>(p.y))[0]);
    };
    EXPECT_GT(red(sunward), red(lee) + 15) << "sunward " << red(sunward) << ", lee " << red(lee);
    // Compared with the middle of the picture as well, because a sunward side that was merely less
    // dark than the lee would pass the check above.
    EXPECT_NEAR(red(sunward), static_cast<int>(pic.at(135, 240)[0]), 6) << "the sunward ground is as lit as the open ground";
}

// The flags are refused together at the start, with the exit code of a bad command line, and no
// file may be left behind.
TEST_F(RenderExecutable, HeadlessScreenshotIsRefusedForNothingIsDrawn) {
    const fs::path shot = dir / "headless.png";
    GameRun r = runGame("", "--headless " + common() + " --frames 2 --screenshot " + shot.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("cannot be used with --headless"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(shot));
}

// The game scene casts no shadow before its first car: its first frame once went to the shadow map.
TEST_F(RenderExecutable, FirstFrameOfTheGameShowsTheCrossroadAndJpegGoesByExtension) {
    const fs::path shot = dir / "first.jpg";
    GameRun r = runGame(kOffscreen, "--scene Zorvik --size 270x480 --data-dir " + dir.string() + " --frames 1 --screenshot " +
                                        shot.string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic = load(shot);
    ASSERT_EQ(pic.width, 270) << "a JPEG, read back";
    // Beside the conductor, who stands in the very middle.
    const unsigned char* centre = pic.at(135 + 30, 240 + 30);
    EXPECT_LT(centre[1], 110) << "asphalt in the middle, not the grass of an empty frame";
    EXPECT_NEAR(centre[0], centre[2], 20) << "grey";
}

TEST_F(RenderExecutable, ScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder "missing" is never created, so the picture is drawn but has nowhere to go.
    GameRun r = runGame(kOffscreen, common() + " --frames 2 --screenshot " + (dir / "missing/x.png").string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Screenshot could not be saved"), std::string::npos);
    // Frame 5 never comes in a run of 2 frames. A screenshot that was asked for and not taken has
    // to fail the run as well.
    r = runGame(kOffscreen, common() + " --frames 2 --screenshot-frame 5 --screenshot " + (dir / "late.png").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
}

// Each run here is headless, which is why even a well-formed "--screenshot x.png" counts as a bad
// argument.
TEST_F(RenderExecutable, BadRenderFlagsAreRefused) {
    for (const char* args : {"--size", "--size 0x10", "--size 10", "--size axb", "--size 20000x10", "--screenshot",
                             "--screenshot x.png", "--frames 0 --screenshot x.png", "--screenshot-frame 0", "--scene",
                             "--scene Nope"}) {
        GameRun r = runGame("", std::string("--headless --data-dir ") + dir.string() + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
}

}  // namespace

// The shared pictures as the desktop stand-in leaves them: in the cache's share folder, read back.
TEST_F(RenderExecutable, ASharedRoundCarriesTheQrCodeOfTheStoreLink) {
    // The fixed seed makes autoplay play the same round each time, and 5000 frames leave room for
    // the round and the sharing after it.
    GameRun r = runGame(kOffscreen, "--scene Zorvik --autoplay --screen share --seed 5 --size 540x960 --frames 5000 "
                                    "--data-dir " + dir.string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Asserted before the file is opened, so that a round that was never shared is told apart from
    // a bad picture.
    ASSERT_NE(r.output.find("The round was shared"), std::string::npos) << r.output;
    const Picture pic = load(dir / "cache" / "share" / "Zorvik.jpeg");
    ASSERT_EQ(pic.width, 540) << "the whole screen";
    ASSERT_EQ(pic.height, 960);
    const auto codes = test::ReadQrCodes(test::Grey(pic.rgb.data(), pic.width, pic.height, 3), pic.width, pic.height);
    // Comparing the whole list demands exactly one readable code: none, or a second one, fails
    // too.
    EXPECT_EQ(codes, std::vector<std::string>{"https://store.example/developer/pindle"});
    // The owner may do everything, group and others nothing. The mask drops the set-id and sticky
    // bits, which are not part of the question.
    EXPECT_EQ(fs::status(dir / "cache" / "share").permissions() & fs::perms::all, fs::perms::owner_all);
}

// The picture must be narrower than the 540 pixels of the screen, which shows that it was cropped
// to the frame.
TEST_F(RenderExecutable, TheInstantPhotoSharesItsFramedPicture) {
    GameRun r = runGame(kOffscreen, "--scene Photo --seed 3 --size 540x960 --frames 3000 --data-dir " + dir.string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("The photo was shared"), std::string::npos) << r.output;
    const Picture pic = load(dir / "cache" / "share" / "Zorvik.jpeg");
    EXPECT_GT(pic.width, 300) << "the frame, not a sliver";
    EXPECT_LT(pic.width, 540) << "the frame, not the whole screen";
    EXPECT_GT(pic.height, pic.width) << "the caption's edge makes it taller";
    // The paper of the frame's caption edge, between the logo and the number: near white.
    int paper = 0;
    // Looks at 40 rows in the middle column, near the bottom edge. A pixel counts as paper when
    // its channels add up to more than 660, an average above 220, and more than half of the rows
    // must pass.
    for (int y = 30; y < 70; ++y) {
        const unsigned char* p = pic.at(pic.width / 2, y);
        paper += p[0] + p[1] + p[2] > 3 * 220 ? 1 : 0;
    }
    EXPECT_GT(paper, 20);
}
