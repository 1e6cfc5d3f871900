// Runs the executable with development traffic on the offscreen video driver and looks at the picture:
// the road under the game camera, and each car where the camera says it is at capture time.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GameProcess.h"
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "round/ZorvikScene.h"
#include "tests/support/WorldFixture.h"
#include "traffic/dev/DevCarSpawner.h"
#include "traffic/VehicleManager.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

using test::GameRun;
using test::runGame;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // y from the bottom, as the screen counts.
    const unsigned char* at(int x, int y) const {
        return rgb.data() +
               (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
    const unsigned char* at(const Vec3& screen) const {
        return at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

Picture load(const fs::path& file) {
    Picture pic;
    int n = 0;
    if (unsigned char* px = stbi_load(file.c_str(), &pic.width, &pic.height, &n, 3)) {
        pic.rgb.assign(px, px + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
        stbi_image_free(px);
    }
    return pic;
}

int difference(const unsigned char* a, const unsigned char* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

class CarsRender : public test::WorldFixture {
protected:
    CarsRender() {
        dir = fs::temp_directory_path() / ("zorvik-cars-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CarsRender() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CarsRender, OffscreenFrameShowsTheRoadAndTheCarsWhereTheCameraPutsThem) {
    const fs::path shot = dir / "cars.png";
    // Mesa's software GL keeps allocations of its own past exit; a sanitizer build would report them.
    const std::string env = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
    // Full daylight: in the dimmer early morning a dark car comes too close to the asphalt to tell apart.
    const GameRun r = runGame(env, "--size 270x480 --frames 240 --time-of-day day --spawn S0,N2,E1,W3 --screenshot " +
                                       shot.string() + " --data-dir " + dir.string());
    if (r.output.find("Running headless") != std::string::npos) GTEST_SKIP() << "no GL context here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic = load(shot);
    ASSERT_EQ(pic.width, 270) << r.output;
    ASSERT_EQ(pic.height, 480);

    // The game camera, as the scene builds it, on the same screen.
    engine::Screen::setSize(270, 480);
    const engine::Camera& cam = ZorvikScene::BuildView(*world);
    world->start();
    const float ground = VehicleManager::kGroundMarkerHeight;

    // Grass on the strip between the kerb and the town, asphalt on an empty outbound lane of the East road.
    // The open ground is the clear colour.
    const unsigned char* grass = pic.at(cam.worldToScreen(Vec3(-4.65f, ground, 10.5f)));
    EXPECT_NEAR(grass[0], ZorvikScene::kGrass.r * 255, 20);
    EXPECT_NEAR(grass[1], ZorvikScene::kGrass.g * 255, 25);
    EXPECT_GT(grass[1], grass[0] + 40) << "green";
    const unsigned char* asphalt = pic.at(cam.worldToScreen(Vec3(7.0f, ground, -1.35f)));
    EXPECT_LT(asphalt[0], 110);
    EXPECT_NEAR(asphalt[0], asphalt[2], 20) << "grey";
    EXPECT_GT(difference(asphalt, grass), 60);
    const unsigned char* otherStrip = pic.at(cam.worldToScreen(Vec3(4.65f, ground, -10.5f)));
    EXPECT_LT(difference(otherStrip, grass), 10) << "beyond the roads is grass";

    // Each logged car inside the picture covers its own position.
    const std::regex line(R"(\[DevSpawn\] (\w+) on (\w\d) at screen \(([-\d.eE+]+), ([-\d.eE+]+)\))");
    int logged = 0, seen = 0;
    for (std::sregex_iterator it(r.output.begin(), r.output.end(), line), end; it != end; ++it) {
        ++logged;
        const Vec3 s(std::stof((*it)[3]), std::stof((*it)[4]), 0.0f);
        if (s.x < 8 || s.y < 8 || s.x > pic.width - 8 || s.y > pic.height - 8) continue;
        ++seen;
        // A dark roof or windscreen can match the asphalt at one pixel: the car shows somewhere
        // in the few pixels round its centre.
        int fromAsphalt = 0, fromGrass = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const unsigned char* px = pic.at(Vec3(s.x + static_cast<float>(dx), s.y + static_cast<float>(dy), 0.0f));
                fromAsphalt = std::max(fromAsphalt, difference(px, asphalt));
                fromGrass = std::max(fromGrass, difference(px, grass));
            }
        EXPECT_GT(fromAsphalt, 40) << (*it)[1] << " at " << s.x << ", " << s.y;
        EXPECT_GT(fromGrass, 40) << (*it)[1];
    }
    EXPECT_EQ(logged, 4) << r.output;
    EXPECT_GE(seen, 1) << "at least one car on screen at capture time";
}

TEST(DevSpawnLanes, ParseTakesRoadLettersAndLaneDigitsAndRefusesTheRest) {
    auto lanes = DevCarSpawner::Parse("S0,n2,E4,W3");
    ASSERT_TRUE(lanes);
    ASSERT_EQ(lanes->size(), 4u);
    EXPECT_EQ((*lanes)[1].road, BriskoTools::CardinalDirection::CD_North);
    EXPECT_EQ((*lanes)[2].lane, CrossroadLayout::Lane::CenterStraightEmergency);
    EXPECT_EQ((*lanes)[3].Name(), "W3");
    // Each lane at most once, so never more cars than the crossroad has lanes.
    for (const char* bad : {"", "S5", "X1", "S", "S0,,N1", "S10", "S0,N1,s0", "E2,E2"}) {
        std::string why;
        EXPECT_FALSE(DevCarSpawner::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    const GameRun r = runGame("", std::string("--headless --spawn Q9"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
}

}  // namespace
