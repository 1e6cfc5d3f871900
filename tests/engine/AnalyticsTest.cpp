/*
 * Checks the analytics writers: JSON lines appended to a file, refusal of targets that cannot or
 * must not be written, and the in-memory recorder that the service uses by default. Most tests
 * build a writer on a path inside a private folder, send events through record() and then read the
 * file back line by line as JSON. A refusal is judged by the returned result together with the
 * warnings caught by a LogCapture. The fixture resets the engine statics on both sides of a test,
 * because the wall clock, the data folder and the service are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"

namespace fs = std::filesystem;
using engine::AnalyticsResult;
using engine::LogLevel;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetStatics();
        // The process id keeps parallel runs apart and the counter keeps tests within one run
        // apart, so no two share a folder.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("zorvik-analytics-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The clock a test installs is a local of its body and is already destroyed here, so the
        // pointer has to be dropped before anything asks for the time again.
        engine::Clock::setWall(nullptr);
        engine::resetStatics();
        // With an error code the removal cannot throw, so a cleanup problem does not turn into a
        // test failure.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir;
};

}  // namespace

TEST_F(AnalyticsTest, WritesOneParseableLinePerEventWithParamsInOrder) {
    const fs::path file = dir / "events.jsonl";
    // kTicksPerSecond / 1000 is the ticks in one millisecond, so the clock stands 1700000000123 ms
    // after the Unix epoch, the number expected in "t".
    engine::FixedWallClock clock(engine::kUnixEpochTicks + 1700000000123 * (engine::kTicksPerSecond / 1000));
    engine::Clock::setWall(&clock);
    engine::JsonLinesAnalytics analytics(file);

    EXPECT_EQ(analytics.record("round_start"), AnalyticsResult::Ok);
    // One millisecond on, so the second event must carry 1700000000124; a time read once at
    // construction would show up here.
    clock.step(engine::kTicksPerSecond / 1000);
    // 2^53 + 1 = 9007199254740993 has no exact double. If the integer passed through a double on
    // its way to the file, it would come back as 9007199254740992.
    const std::int64_t big = (std::int64_t{1} << 53) + 1;
    EXPECT_EQ(analytics.record("round_end", {{"zeta", 12},
                                             {"accuracy", 0.1f},
                                             {"ratio", 0.25},
                                             {"mode", "say \"hi\"\n🚗"},
                                             {"perfect", true},
                                             {"total", big},
                                             {"alpha", std::numeric_limits<float>::quiet_NaN()}}),
              AnalyticsResult::Ok);

    auto text = lines(file);
    ASSERT_EQ(text.size(), 2u);
    // ordered_json keeps keys in file order. Plain json sorts them, which would put "alpha" first
    // and hide the order being checked.
    auto first = nlohmann::ordered_json::parse(text[0]);
    EXPECT_EQ(first["t"], 1700000000123);
    EXPECT_EQ(first["event"], "round_start");
    EXPECT_TRUE(first["params"].is_object() && first["params"].empty());

    auto second = nlohmann::ordered_json::parse(text[1]);
    EXPECT_EQ(second["t"], 1700000000124);
    std::vector<std::string> names;
    for (auto& [key, value] : second["params"].items()) names.push_back(key);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "accuracy", "ratio", "mode", "perfect", "total", "alpha"}));
    const auto& p = second["params"];
    EXPECT_EQ(p["zeta"], 12);
    EXPECT_EQ(p["ratio"], 0.25);
    EXPECT_EQ(p["mode"], "say \"hi\"\n🚗");
    EXPECT_EQ(p["perfect"], true);
    EXPECT_EQ(p["total"].get<std::int64_t>(), big);
    // JSON has no NaN, so the value is written as null and the line still parses.
    EXPECT_TRUE(p["alpha"].is_null());
    // Shortest text for the float itself, not for its widened double.
    EXPECT_NE(text[1].find("\"accuracy\":0.1,"), std::string::npos) << text[1];
}

TEST_F(AnalyticsTest, AppendsToTheDataFolderByDefault) {
    // The test does not create this folder, so the first write also depends on it being made on
    // the way.
    engine::DataPaths::setDataDir(dir / "data");
    {
        // The inner scope destroys the first writer before the second one exists, so two lines
        // prove that opening an existing file appends and does not truncate.
        engine::JsonLinesAnalytics analytics;
        analytics.record("first");
    }
    engine::JsonLinesAnalytics analytics;
    analytics.record("second");
    auto text = lines(dir / "data" / "analytics.jsonl");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(text[1])["event"], "second");
}

TEST_F(AnalyticsTest, AnUnwritableFileFailsWithOneWarning) {
    // A regular file used as a parent folder fails for any user, root included, which permission
    // bits would not guarantee.
    std::ofstream(dir / "blocker") << "not a folder";
    engine::JsonLinesAnalytics analytics(dir / "blocker" / "events.jsonl");
    engine::LogCapture log;
    EXPECT_EQ(analytics.record("a"), AnalyticsResult::Failed);
    EXPECT_EQ(analytics.record("b", {{"n", 1}}), AnalyticsResult::Failed);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, (dir / "blocker" / "events.jsonl").string()));
}

// Something other than a regular file where the events go: refused at once, never waited on.
struct NotAFile {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    // GoogleTest prints parameters through PrintTo, so a failure shows the case name and not the
    // raw bytes of the struct.
    friend void PrintTo(const NotAFile& n, std::ostream* os) { *os << n.name; }
};

class AnalyticsNotAFile : public AnalyticsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(AnalyticsNotAFile, IsRefusedWithOneWarningAndLeftAlone) {
    const fs::path file = dir / "analytics.jsonl";
    GetParam().make(file, dir);
    // symlink_status does not follow links. With status() the Symlink case would compare the
    // target's type and miss a link that had been replaced by a regular file.
    const auto type = fs::symlink_status(file).type();
    engine::JsonLinesAnalytics analytics(file);
    engine::LogCapture log;
    EXPECT_EQ(analytics.record("round_ended", {{"score", 3}}), AnalyticsResult::Failed);
    EXPECT_EQ(analytics.record("round_ended", {{"score", 4}}), AnalyticsResult::Failed);
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "[Analytics] Cannot write " + file.string()));
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    // Created in the Symlink case alone. Its size staying 0 shows that nothing was written through
    // the link.
    if (fs::exists(dir / "target")) {
        EXPECT_EQ(fs::file_size(dir / "target"), 0u);
    }
}

// The kinds fail in different ways if opened carelessly: a blocking open for writing hangs on a
// FIFO without a reader, succeeds on one with a reader, and follows a symlink into its target.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsNotAFile,
    ::testing::Values(
        NotAFile{"Fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        NotAFile{"FifoWithAReader",
                 [](const fs::path& f, const fs::path&) {
                     // The read end is opened with O_NONBLOCK because a blocking open would wait
                     // for a writer and hang the test.
                     ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
                     // Held open for the rest of the process, so a writer would find a reader.
                     ASSERT_GE(::open(f.c_str(), O_RDONLY | O_NONBLOCK), 0);
                 }},
        NotAFile{"Directory", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
        NotAFile{"Symlink",
                 [](const fs::path& f, const fs::path& d) {
                     std::ofstream(d / "target").flush();
                     fs::create_symlink(d / "target", f);
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnalyticsTest, ATornLastLineIsEndedBeforeTheNextEvent) {
    const fs::path file = dir / "analytics.jsonl";
    // The first record is whole and ends in a newline; the second stops mid-word without one, as
    // after a write that was cut short.
    std::ofstream(file) << "{\"t\":1,\"event\":\"round_ended\",\"params\":{}}\n{\"t\":2,\"event\":\"round_st";
    {
        engine::JsonLinesAnalytics analytics(file);
        analytics.record("round_ended", {{"score", 7}});
        analytics.record("tap");
    }
    auto text = lines(file);
    // One whole line, the torn one and two new events make four. Without a newline put in first,
    // "round_ended" would be glued to the torn text and the count would be three.
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1], "{\"t\":2,\"event\":\"round_st");
    EXPECT_EQ(nlohmann::json::parse(text[2])["params"]["score"], 7);
    EXPECT_EQ(nlohmann::json::parse(text[3])["event"], "tap");
}

TEST_F(AnalyticsTest, ServiceDefaultsToARecorderThatResetClears) {
    engine::Analytics::service().record("tap", {{"x", 1}});
    auto* recorder = dynamic_cast<engine::RecordingAnalytics*>(&engine::Analytics::service());
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->count("tap"), 1);
    EXPECT_EQ(recorder->last("tap")->params, (engine::AnalyticsParams{{"x", 1}}));

    // The result set here is what later record() calls return, until the reset below brings back
    // Ok.
    recorder->setResult(AnalyticsResult::NotReady);
    EXPECT_EQ(engine::Analytics::service().record("tap"), AnalyticsResult::NotReady);

    engine::resetStatics();
    // The recorder is looked up again because a pointer taken before the reset need not refer to
    // the current service.
    recorder = dynamic_cast<engine::RecordingAnalytics*>(&engine::Analytics::service());
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_EQ(recorder->record("tap"), AnalyticsResult::Ok);
}
