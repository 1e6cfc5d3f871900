// Draws the UiCheck scene with the offscreen video driver and checks the picture. The GL work runs in a
// child process: the software GL driver keeps allocations the leak checker would report.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Static, so this test's copy never meets the engine's own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/app/App.h"
#include "engine/platform/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiCheckScene.h"
#include "engine/ui/UiRect.h"
#include "tests/support/WorldFixture.h"

namespace {

// Shared by the child's window, its pixel read and the parent's layout. They have to agree,
// because boxes computed in the parent are used as pixel positions in the child's picture.
constexpr int kWidth = 540, kHeight = 960;
// The child's exit status for "no GL context". It must differ from 0 (picture saved) and 1
// (nothing captured), since the status is how the parent tells a skip from a failure.
constexpr int kNoGl = 77;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // rows from the bottom, as GL reads them
    // No bounds check: callers keep x and y inside the picture. In a picture 540 wide, at(4, 4)
    // starts at byte (4 * 540 + 4) * 4 = 8656, in the fifth row from the bottom.
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    }
};

// The raw file is two native ints and then the pixels, which loadPicture() reads back in the same
// order on the same machine. The PNG is for people to look at.
void savePicture(const Picture& p, const std::string& raw, const std::string& png) {
    std::ofstream out(raw, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&p.w), sizeof p.w);
    out.write(reinterpret_cast<const char*>(&p.h), sizeof p.h);
    out.write(reinterpret_cast<const char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()));
    // PNG rows start at the top and these start at the bottom, so without the flip the image would
    // be upside down.
    stbi_flip_vertically_on_write(1);
    stbi_write_png(png.c_str(), p.w, p.h, 4, p.rgba.data(), p.w * 4);
}

Picture loadPicture(const std::string& raw) {
    Picture p;
    std::ifstream in(raw, std::ios::binary);
    in.read(reinterpret_cast<char*>(&p.w), sizeof p.w);
    in.read(reinterpret_cast<char*>(&p.h), sizeof p.h);
    // A missing file or a cut-off header gives an empty Picture, whose width of 0 then fails the
    // width check in render(). The sizes are tested before they are multiplied for the resize.
    if (!in || p.w <= 0 || p.h <= 0) return Picture{};
    p.rgba.resize(static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4);
    in.read(reinterpret_cast<char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()));
    return p;
}

// Returns the first match in root order, or null, so a name the tests look up should be unique in
// the scene.
engine::ui::UiRect* findRect(engine::World& world, const std::string& name) {
    for (const auto& r : world.roots())
        for (auto* rect : r->findAllInChildren<engine::ui::UiRect>())
            if (rect->object().name() == name) return rect;
    return nullptr;
}

// In the child: three windowed frames of the scene, the last one read back before it is shown.
// tapOn names an element tapped after the first frame.
[[noreturn]] void renderInChild(const std::string& raw, const std::string& png, const std::string& tapOn) {
    // Has to come before App::run, where SDL reads it. It is set after the fork, so the parent's
    // environment stays as it was.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::AppConfig config;
    config.width = kWidth;
    config.height = kHeight;
    // The tap goes in on frame 1 and the picture is taken on frame 3, which leaves the scene time
    // to react and redraw in between.
    config.frames = 3;
    bool captured = false;
    engine::App::run(config, [&](engine::World& world) {
        // Without GL no hook is added and no scene built; the exit status at the end then reports
        // kNoGl.
        if (engine::Device::headless()) return;
        engine::ui::Ui::of(world);  // its draw hook first, the capture after it
        // Captures by reference, which holds because the strings and the flag belong to
        // renderInChild and outlive App::run.
        world.addHook(engine::FramePhase::Render, [&] {
            if (engine::Time::frameCount() == 1 && !tapOn.empty())
                if (auto* r = findRect(world, tapOn)) {
                    // Corners 0 and 2 are opposite each other, so their average is the middle:
                    // (100, 200) and (300, 240) give (200, 220).
                    const auto c = r->worldCorners();
                    const engine::Vec2 mid = (engine::Vec2(c[0]) + engine::Vec2(c[2])) * 0.5f;
                    // Began and Ended at the same point, with no movement between them, make a
                    // tap.
                    engine::ui::Ui::feedPointer(0, engine::ui::PointerPhase::Began, mid);
                    engine::ui::Ui::feedPointer(0, engine::ui::PointerPhase::Ended, mid);
                }
            if (engine::Time::frameCount() < 3) return;
            Picture p{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4)};
            // Rows are packed without padding, as the index arithmetic in Picture::at() expects.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
            savePicture(p, raw, png);
            captured = true;
        });
        engine::ui::UiCheckScene::build(world);
    });
    // _exit skips the exit handlers and static destructors copied from the test process, the leak
    // checker's report among them. The headless case is asked first, since captured is false there
    // as well.
    _exit(engine::Device::headless() ? kNoGl : captured ? 0 : 1);
}

// Where the scene puts a named element, in pixels of the 540x960 window.
class SceneLayout : public test::WorldFixture {
  protected:
    // The parent builds the same scene at the same size without drawing it. The screen size is set
    // before the build, so the elements are laid out for 540x960.
    SceneLayout() {
        engine::ui::setScreenSize(engine::Vec2(kWidth, kHeight));
        engine::ui::UiCheckScene::build(*world);
        world->start();
    }
    // The result is left, bottom, right, top in x, y, z, w, with y going up like the rows of
    // Picture. An unknown name records a failure and gives a zero box, so the test goes on to its
    // other checks.
    engine::Vec4 box(const std::string& name) {
        if (auto* rect = findRect(*world, name)) {
            const auto c = rect->worldCorners();
            return engine::Vec4(c[0].x, c[0].y, c[2].x, c[2].y);
        }
        ADD_FAILURE() << "no element " << name;
        return engine::Vec4(0.0f);
    }
    // Renders in a child process; false (and the test skipped) without a GL context.
    bool render(const std::string& name, const std::string& tapOn, Picture& out) {
        // The process id keeps runs of other builds on this machine off each other's files.
        const std::string base = testing::TempDir() + name + "-" + std::to_string(getpid());
        const std::string raw = base + ".rgba", png = base + ".png";
        // Removes an earlier picture, so a child that dies before writing can't pass with old
        // pixels.
        std::remove(raw.c_str());
        const pid_t pid = fork();
        // Never returns in the child, so only the parent reaches the lines below.
        if (pid == 0) renderInChild(raw, png, tapOn);
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit status means something only after a normal exit; a child killed by a signal
        // falls through to the expectation below and fails there.
        if (WIFEXITED(status) && WEXITSTATUS(status) == kNoGl) return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
        out = loadPicture(raw);
        // The raw file has served its purpose once loaded. The PNG stays, and its path is printed.
        std::remove(raw.c_str());
        EXPECT_EQ(out.w, kWidth);
        std::printf("Picture: %s\n", png.c_str());
        return out.w == kWidth;
    }
};

// Compares red, green and blue and ignores alpha. A wanted 0.20 becomes 51, so with the default
// tolerance 45 to 57 pass.
bool near(const uint8_t* px, engine::Color c, int tolerance = 6) {
    const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                         static_cast<int>(c.b * 255 + 0.5f)};
    for (int k = 0; k < 3; ++k)
        if (std::abs(px[k] - want[k]) > tolerance) return false;
    return true;
}

// Counts pixels whose three channels sum to less than 300 out of 765. The Play button's green
// gives 51 + 184 + 97 = 332 and is not counted, so the count there comes from darker drawing such
// as text. The box is half-open, and parts of it outside the picture are left out.
int darkPixels(const Picture& p, engine::Vec4 b) {
    int n = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.w); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.z); ++x)
            if (x >= 0 && y >= 0 && x < p.w && y < p.h && p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2] < 300)
                ++n;
    return n;
}

TEST_F(SceneLayout, UiCheckSceneDrawsItsPanelTextButtonAndIcons) {
    Picture p;
    if (!render("zorvik-uicheck", "", p)) GTEST_SKIP() << "no OpenGL 3.3 context here";
    // A point near the lower left corner, where the background is expected to show.
    EXPECT_TRUE(near(p.at(4, 4), {0.12f, 0.15f, 0.24f, 1}));
    const engine::Vec4 panel = box("Panel");
    EXPECT_TRUE(near(p.at(static_cast<int>(panel.x) + 12, static_cast<int>((panel.y + panel.w) / 2)),
                     {0.96f, 0.95f, 0.92f, 1}));
    const engine::Vec4 play = box("Play");
    // 20 pixels in from the left edge at half height, to meet the button's fill and not its label.
    // The dropdown test reads the same point.
    EXPECT_TRUE(near(p.at(static_cast<int>(play.x) + 20, static_cast<int>((play.y + play.w) / 2)),
                     {0.20f, 0.72f, 0.38f, 1}));
    for (const char* line : {"English", "Japanese", "Arabic", "Rich"})
        EXPECT_GT(darkPixels(p, box(line)), 150) << line;
    const engine::Vec4 coin = box("Coin");
    const uint8_t* gold =
        p.at(static_cast<int>((coin.x + coin.z) / 2), static_cast<int>((coin.y + coin.w) / 2));
    // Bounds on each channel instead of one exact colour: strong red, fairly strong green and
    // weaker blue pass as gold. The values are printed on failure.
    EXPECT_TRUE(gold[0] > 200 && gold[1] > 150 && gold[2] < 160)
        << int(gold[0]) << "," << int(gold[1]) << "," << int(gold[2]);
}

}  // namespace

namespace {

TEST_F(SceneLayout, AnOpenDropdownListCoversWhatIsBelowIt) {
    Picture p;
    // Only the child taps Language. The parent's scene keeps its list closed, so box() gives the
    // button's place as laid out before the list opens.
    if (!render("zorvik-uicheck-dropdown", "Language", p)) GTEST_SKIP() << "no OpenGL 3.3 context here";
    const engine::Vec4 play = box("Play");
    // The first test finds the button's green at this point; with the list open some other colour
    // has to be there, and the label count below rules out a plain cover.
    EXPECT_FALSE(near(p.at(static_cast<int>(play.x) + 20, static_cast<int>((play.y + play.w) / 2)),
                      {0.20f, 0.72f, 0.38f, 1}));
    EXPECT_GT(darkPixels(p, play), 150) << "option labels";
}

}  // namespace
