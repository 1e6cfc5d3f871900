/*
 * Loads the build options of three editions from the shipped assets and checks the flags that each
 * passes on from the version it refers to. A reference to a version that does not exist must still
 * give usable options, with an error in the log. The last test needs no assets: it fills the
 * costume box pictures by hand and looks them up by number.
 */
#include <gtest/gtest.h>

#include "core/BuildOptions.h"
#include "engine/platform/Resources.h"
#include "tests/support/WorldFixture.h"

namespace {

class BuildOptionsAssets : public test::WorldFixture {};

TEST_F(BuildOptionsAssets, ShippedEditionsReadTheirFlags) {
    struct Case {
        const char* path;
        bool cn, test;
    };
    for (Case c : {Case{"Options/BuildOptions", false, false}, Case{"Options/BuildOptions_China", true, false},
                   Case{"Options/BuildOptions_Test", false, true}}) {
        auto b = engine::Resources::loadAsset<BuildOptions>(c.path);
        ASSERT_TRUE(b) << c.path;
        EXPECT_EQ(b->CN_VERSION(), c.cn) << c.path;
        EXPECT_EQ(b->currentVersion->IsTestMode(), c.test) << c.path;
        EXPECT_EQ(b->latestBuildDescriptor, "FashionUpdate");
        EXPECT_FALSE(b->AutoRotateEnabled());
        EXPECT_TRUE(b->JobRewardsInButtonsEnabled());
    }
    // Counted after all three loads: a version that could not be found would have logged an error
    // and quietly given defaults.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(BuildOptionsAssets, MissingVersionFallsBackToDefaultsWithAnError) {
    // Built from JSON in place, so the broken reference needs no asset of its own.
    auto b = BuildOptions::fromJson({{"type", "BuildOptions"}, {"currentVersion", "Options/Nope"}});
    EXPECT_FALSE(b.CN_VERSION());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Options/Nope"));
}

TEST(VersionOptionsBoxes, PictureByNumberAndGreyscale) {
    VersionOptions v;
    v.asset_costumeBox_1_2D = "one";
    v.asset_costumeBox_1_greyscale_2D = "one-grey";
    v.asset_costumeBox_2_2D = "two";
    v.asset_costumeBox_4_2D = "four";
    v.asset_costumeBox_9_2D = "nine";
    struct Case {
        int number;
        bool grey;
        std::string expected;
    };
    // Box 2 has no grey picture, so asking for one gives the coloured "two". The numbers 3, 0 and
    // -1 have no picture set and give an empty string.
    for (const Case& c : {Case{1, false, "one"}, Case{1, true, "one-grey"}, Case{2, true, "two"}, Case{4, false, "four"},
                          Case{9, true, "nine"}, Case{3, false, ""}, Case{0, true, ""}, Case{-1, false, ""}}) {
        EXPECT_EQ(v.Get2DCostumeBox(c.number, c.grey), c.expected) << c.number << " " << c.grey;
    }
}

}  // namespace
