/*
 * Feeds the asset readers JSON that is too deep, too long or out of numeric range, and checks that
 * it is refused or replaced by defaults with a log line to show for it. The fixture gives each
 * test a fresh folder and points DataPaths at it, so Resources, ClipBank, ServicesConfig and
 * Layers read what the test has just written. Tests write their files before the first lookup,
 * because those classes hold static state. The recipe and field tests need no folder and hand
 * their JSON straight to the parser.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Layers.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ServicesConfig.h"

namespace fs = std::filesystem;
using engine::AssetReader;
using engine::LogLevel;

namespace {

// Assets written into a folder of their own for each test.
class AssetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a test within one process, so it is reset on both sides of each
        // test. The reset comes before setAssetsDir, so the folder set below stands whatever the
        // reset clears.
        engine::resetStatics();
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps tests of one run apart.
        // It is static because googletest builds a new fixture object for each test. The first
        // test of process 4242 gets a name ending in 4242-1.
        root = fs::temp_directory_path() / ("zorvik-assets-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // Process ids get reused, so a folder of the same name may be left from an earlier run.
        fs::remove_all(root);
        fs::create_directories(root);
        engine::DataPaths::setAssetsDir(root);
    }
    void TearDown() override {
        engine::resetStatics();
        // The error_code overload does not throw, so a folder that cannot be deleted does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void asset(const std::string& rel, const std::string& text) {
        // An ofstream does not create folders, so a path such as Audio/SoundRecipes.json needs its
        // parents first. The temporary stream closes at the end of its statement, so the text is
        // on disk on return.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // Valid JSON whose depth is the argument: nested(3) is "[[[]]]".
    static std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

    fs::path root;
    engine::LogCapture log;
};

}  // namespace

TEST_F(AssetFiles, NestingDeeperThanTheLimitIsRefusedWithOneError) {
    asset("Deep.json", nested(300000));
    asset("Audio/SoundRecipes.json", "{\"Beep\": " + nested(300000) + "}");
    // Exactly the limit must still load, so the check has to refuse depths above kMaxDepth and not
    // kMaxDepth itself.
    asset("JustEnough.json", nested(AssetReader::kMaxDepth));

    EXPECT_EQ(engine::Resources::loadJson("Deep"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "nests deeper than 64 levels"));
    EXPECT_NE(engine::Resources::loadJson("JustEnough"), nullptr);
    // The sound bank starts on no recipes instead of crashing on a copy of the tree.
    EXPECT_FALSE(engine::ClipBank::has("Beep"));
    // get gives a clip even for a name without a recipe, so has is the call that tells whether one
    // exists.
    EXPECT_TRUE(engine::ClipBank::get("Beep"));
}

TEST_F(AssetFiles, ARecipeWithHugeListsIsRefusedBeforeAnythingIsRendered) {
    nlohmann::json layer = {{"wave", "sine"}, {"freq", 440}, {"length", 60}};
    nlohmann::json note = {{"at", 0}, {"len", 1}, {"freq", 440}};
    // The name labels the case and is also the end of the expected message, as in "too many
    // layers".
    struct Case {
        const char* name;
        nlohmann::json recipe;
    };
    // The first three cases each overfill one list. The last one keeps its lists shorter, but 16
    // tracks of 32 layers and 1000 notes multiply to 512000 note layers, so the product needs a
    // limit of its own.
    const Case cases[] = {
        {"layers", {{"duration", 60}, {"layers", nlohmann::json(std::vector(400, layer))}}},
        {"tracks",
         {{"duration", 60},
          {"tracks", nlohmann::json(std::vector(400, nlohmann::json{{"voice", {layer}}, {"notes", {note}}}))}}},
        {"notes",
         {{"duration", 60},
          {"tracks", {{{"voice", {layer}}, {"notes", nlohmann::json(std::vector(50000, note))}}}}}},
        {"note layers",
         {{"duration", 60},
          {"tracks", nlohmann::json(std::vector(
                         16, nlohmann::json{{"voice", nlohmann::json(std::vector(32, layer))},
                                            {"notes", nlohmann::json(std::vector(1000, note))}}))}}},
    };
    for (const Case& c : cases) {
        try {
            engine::SoundRecipe::fromJson(c.recipe);
            // Reached only if fromJson did not throw. ADD_FAILURE records the failure and goes on
            // to the next case.
            ADD_FAILURE() << c.name << " were read";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("too many ") + c.name), std::string::npos) << e.what();
        }
    }
}

// Numbers that parse but do not fit: each keeps its default with one warning naming asset and field.
TEST(AssetReaderFields, NumbersOutsideTheirBoundsOrKindKeepTheirDefault) {
    struct Case {
        const char* json;
        float number;
        int integer;
    };
    // 7.0 and 3 are the defaults passed to the reader below, so in this table they mean that the
    // field was refused.
    const Case cases[] = {
        {R"({"f": 1e39, "i": 1e300})", 7.0f, 3},           // beyond float, beyond int
        {R"({"f": -1e39, "i": 2.5})", 7.0f, 3},            // beyond float, a fraction
        {R"({"f": "1", "i": 18446744073709551615})", 7.0f, 3},  // text, beyond int64
        {R"({"f": 11, "i": -1})", 7.0f, 3},                 // outside the bounds given
        {R"({"f": 2.5, "i": 4.0})", 2.5f, 4},               // fine, an integral float counts
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        engine::LogCapture log;
        const auto json = AssetReader::parse(c.json, "Case.json");
        ASSERT_TRUE(json) << c.json;
        const AssetReader r(*json, "Tag", "Case");
        EXPECT_EQ(r.number("f", 7.0f, 0.0f, 10.0f), c.number) << c.json;
        EXPECT_EQ(r.integer("i", 3, 0, 100), c.integer) << c.json;
        // One warning is expected for each field that fell back to its default: 2 for the first
        // row, 0 for the last. A new row must therefore not use 7.0 or 3 as a valid value.
        const int bad = (c.number == 7.0f) + (c.integer == 3);
        EXPECT_EQ(log.count(LogLevel::Warning), bad) << c.json;
        if (c.number == 7.0f) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, "[Tag] Case: ignored the 'f' field")) << c.json;
        }
    }
}

TEST_F(AssetFiles, ServicesAndLayersWithBrokenNumbersKeepTheirDefaults) {
    // One bad entry must not cost the whole list: the rival without an id and the achievement that
    // is a number are dropped, while their neighbours stay.
    asset("Platform/Services.json", R"({"type": "ServicesConfig",
        "ads": {"seconds": 1e39, "headlessFrames": 1e300},
        "gameServices": {"rivals": [{"id": "a", "best": 1e300}, {"name": "no id"}], "achievements": [1, "x"]}})");
    asset("Physics/Layers.json", R"({"layers": {"Default": 0, "Vehicle": 1e10, "Ground": 9.5, "UI": 5}})");

    const auto& services = engine::ServicesConfig::get();
    // Compared with a default-constructed config, so the test still holds when a default is
    // changed.
    EXPECT_EQ(services.adSeconds, engine::ServicesConfig{}.adSeconds);
    EXPECT_EQ(services.adHeadlessFrames, engine::ServicesConfig{}.adHeadlessFrames);
    ASSERT_EQ(services.rivals.size(), 1u);
    // Rival "a" is kept although its best does not fit; just that number falls back to 0.
    EXPECT_EQ(services.rivals[0].best, 0);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"x"});

    EXPECT_EQ(engine::Layers::name(5), "UI");
    // Broken indices take the free ones, in name order.
    EXPECT_EQ(engine::Layers::id("Ground"), 1);
    // Default holds 0, so the free indices start at 1. Ground sorts before Vehicle and takes 1,
    // which leaves 2.
    EXPECT_EQ(engine::Layers::id("Vehicle"), 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "layer \"Vehicle\" has no index from 0 to 31; it takes the free index 2."));
}
