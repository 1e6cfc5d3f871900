/*
 * Exercises loading of JSON, text and typed assets against a real temporary folder, through the
 * public Resources calls. Each test writes files below its own assets folder, loads them by
 * relative path, and checks both the result and the captured log. Results are cached between
 * calls, so several tests load the same path twice to show that neither the work nor its error is
 * repeated. Failures come back as empty results: a missing file is silent, while unreadable
 * content or a refused path logs an error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Resources;

namespace {

// A minimal asset type: loadAsset compares typeTag with the file's "type" field and builds the
// object through fromJson. Here at() throws when "keys" is absent, which the MissingField case
// relies on.
struct TestCurve {
    static constexpr const char* typeTag = "Curve";
    std::vector<double> keys;
    static TestCurve fromJson(const nlohmann::json& j) { return TestCurve{j.at("keys").get<std::vector<double>>()}; }
};

// Covers the other accepted fromJson shape, which also receives the asset's name. The view is
// copied into a string, so the table does not depend on the caller's buffer.
struct NamedTable {
    static constexpr const char* typeTag = "Table";
    std::string name;
    static NamedTable fromJson(const nlohmann::json&, std::string_view name) { return NamedTable{std::string(name)}; }
};

// A made-up assets folder inside a scratch folder, so escapes have something real to reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before setAssetsDir so that the reset cannot undo the folder chosen below.
        engine::resetStatics();
        static int counter = 0;
        // The process id separates test runs going on at the same time and the counter separates
        // tests within one process. A leftover folder from a reused id is removed first.
        root = fs::temp_directory_path() /
               ("zorvik-resources-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        engine::DataPaths::setAssetsDir(root / "assets");
        // These sit one level above assets and are valid content, so a path that escaped would
        // load successfully and fail the refusal test.
        write(root / "secret.json", R"({"type": "Curve", "keys": [1]})");
        write(root / "secret.txt", "secret");
    }
    void TearDown() override {
        engine::resetStatics();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(root, ec);
    }
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // Binary mode keeps "\r\n" as written on every platform, which the text test depends on.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    void asset(const std::string& rel, const std::string& text) { write(root / "assets" / rel, text); }

    fs::path root;
};

}  // namespace

TEST_F(ResourcesTest, JsonIsLoadedOnceAndShared) {
    asset("Options/BuildOptions.json", R"({"speed": 3})");
    auto first = Resources::loadJson("Options/BuildOptions");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["speed"], 3);

    asset("Options/BuildOptions.json", R"({"speed": 4})");
    // The file now says 4, but the cached result still answers, and adding the extension leads to
    // the same entry. Just clearCache makes the next load read the disk again.
    EXPECT_EQ(Resources::loadJson("Options/BuildOptions"), first);
    EXPECT_EQ(Resources::loadJson("Options/BuildOptions.json"), first);

    Resources::clearCache();
    auto reloaded = Resources::loadJson("Options/BuildOptions");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ((*reloaded)["speed"], 4);
}

TEST_F(ResourcesTest, MissingFilesGiveEmptyResultsAndNoLogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(Resources::loadJson("Options/Nope"));
    EXPECT_FALSE(Resources::loadText("Text/Nope"));
    EXPECT_FALSE(Resources::loadAsset<TestCurve>("Curves/Nope"));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(ResourcesTest, BrokenJsonLogsOneErrorNamingTheFile) {
    asset("Options/Broken.json", R"({"speed": )");
    engine::LogCapture log;
    EXPECT_FALSE(Resources::loadJson("Options/Broken"));
    // The failed parse is remembered, and the typed load of the same file shares that outcome, so
    // three calls give one error.
    EXPECT_FALSE(Resources::loadJson("Options/Broken"));
    EXPECT_FALSE(Resources::loadAsset<TestCurve>("Options/Broken"));

    // An ASSERT rather than an EXPECT, because the next line indexes the first message.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    const std::string message = log.messages(LogLevel::Error)[0];
    EXPECT_NE(message.find((root / "assets" / "Options" / "Broken.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find("parse error"), std::string::npos) << message;
}

TEST_F(ResourcesTest, TextKeepsItsBytesAndHonoursTheExtension) {
    asset("Tables/Cars.csv", "id,name\r\n1,\"Ada\"\n");
    asset("Tables/Cars.txt", "other");
    EXPECT_EQ(Resources::loadText("Tables/Cars", ".csv"), "id,name\r\n1,\"Ada\"\n");
    // Without an extension argument loadText reads the .txt file, so the two same-named files must
    // not share a cache entry.
    EXPECT_EQ(Resources::loadText("Tables/Cars"), "other");
}

TEST_F(ResourcesTest, TypedAssetIsBuiltOnceWhenTheTagMatches) {
    asset("Curves/EaseIn.json", R"({"type": "Curve", "keys": [0, 0.5, 1]})");
    auto curve = Resources::loadAsset<TestCurve>("Curves/EaseIn");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->keys, (std::vector<double>{0, 0.5, 1}));
    // TestCurve defines no equality, so this compares handles and shows that both calls return the
    // same object.
    EXPECT_EQ(Resources::loadAsset<TestCurve>("Curves/EaseIn"), curve);

    asset("Tables/Prices.json", R"({"type": "Table"})");
    auto table = Resources::loadAsset<NamedTable>("Tables/Prices");
    ASSERT_TRUE(table);
    // The name is the last path component without folder or extension.
    EXPECT_EQ(table->name, "Prices");
}

TEST_F(ResourcesTest, BadTypedAssetsLogOneErrorAndGiveEmpty) {
    struct Case {
        const char* path;
        const char* json;
        const char* expectInError;
    };
    // The first four fail the tag check, including an array that has no fields to look up and a
    // tag that is a number. The last passes it and fails inside fromJson, hence the different
    // message.
    const Case cases[] = {
        {"Curves/WrongTag", R"({"type": "Table", "keys": []})", "is not a Curve asset"},
        {"Curves/NoTag", R"({"keys": []})", "is not a Curve asset"},
        {"Curves/NotAnObject", R"([1, 2, 3])", "is not a Curve asset"},
        {"Curves/TagNotText", R"({"type": 7, "keys": []})", "is not a Curve asset"},
        {"Curves/MissingField", R"({"type": "Curve"})", "Cannot read Curves/MissingField as Curve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        asset(std::string(c.path) + ".json", c.json);
        // A fresh capture for each case starts the count at zero, so the single error belongs to
        // this path alone.
        engine::LogCapture log;
        EXPECT_FALSE(Resources::loadAsset<TestCurve>(c.path));
        EXPECT_FALSE(Resources::loadAsset<TestCurve>(c.path));
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.expectInError)) << log.messages(LogLevel::Error)[0];
    }
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    const std::string absolute = (root / "secret").string();
    // Covers a direct climb, a climb hidden behind a folder name, the bare parent, an absolute
    // path and an empty one.
    const std::vector<std::string> paths = {"../secret", "Options/../../secret", "..", absolute, ""};
    for (const auto& p : paths) {
        SCOPED_TRACE(p);
        engine::LogCapture log;
        EXPECT_FALSE(Resources::loadJson(p));
        EXPECT_FALSE(Resources::loadText(p));
        // One error from each loader: the JSON refusal does not silence the text refusal for the
        // same path.
        EXPECT_EQ(log.count(LogLevel::Error), 2);
        EXPECT_TRUE(log.contains(LogLevel::Error, "Refused asset path"));
    }
}
