// The real executable killed mid-round: its jobs and missions come back as they were, and a new
// player's intro and tutorial play once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, as may happen on the first polls before
// the shell has created the log.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last value each slot's line gave, by the slot's number.
std::map<int, int> LastBySlot(const std::string& text, const std::regex& line) {
    // A later line overwrites an earlier one for the same slot: progress 1 and then 3 for slot 0
    // leaves 3 under key 0.
    std::map<int, int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        out[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    return out;
}

// Returns the first group of the last match, or an empty string when nothing matches.
std::string LastMatch(const std::string& text, const std::regex& line) {
    std::string last;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        last = (*it)[1];
    return last;
}

// The folder is created at once, unlike the game's data folder inside it, because the shell needs
// it to open the log file.
class GameKilled : public ::testing::Test {
  protected:
    GameKilled() {
        dir = fs::temp_directory_path() / ("zorvik-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameKilled() override { fs::remove_all(dir); }
    fs::path dir;
};

// The first run plays until progress has been saved and is then killed. The second starts on the
// same data folder, and what it logs as loaded is compared with what the first last logged as
// saved.
TEST_F(GameKilled, JobsAndMissionsComeBackWithTheProgressMadeBeforeTheKill) {
    const fs::path logFile = dir / "first.log";
    const fs::path data = dir / "data";
    // Verbose: a mission's store on change logs at debug level.
    const std::string cmd = "exec " + std::string(ZORVIK_BINARY) + " --headless --autoplay --verbose --data-dir " +
                            data.string() + " > " + logFile.string() + " 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The command starts with exec, so the game replaces the shell and keeps its process id.
        // The kill below then hits the game itself and not a shell that would leave it running.
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed once a job and a mission have moved on, mid-round.
    bool progressed = false;
    // 1200 steps of 50 ms give the game up to 60 seconds, and the loop ends as soon as both lines
    // are in the log.
    for (int i = 0; i < 1200 && !progressed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string out = ReadFile(logFile);
        progressed = out.find("[Job 0] Saved. Progress:3") != std::string::npos &&
                     out.find("004_ACHIEVEMENT_PROGRESS\tValue:3") != std::string::npos;
    }
    // SIGKILL cannot be caught, so no teardown gets to save anything: whatever comes back was
    // stored during play.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(progressed) << ReadFile(logFile);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Read again after the kill, since the game may have saved more between the last poll and its
    // end.
    const std::string first = ReadFile(logFile);
    const std::regex saved(R"(\[Job (\d)\] Saved\. Progress:(\d+))");
    const std::regex missionSaved(R"(004_ACHIEVEMENT_PROGRESS\tValue:(\d+))");
    const std::regex seed(R"(\[Jobs\] Pool Seed \((\d+)\))");

    // Without --autoplay and with only 5 frames, the values are seen as they were loaded, before
    // any play could move them on.
    const test::GameRun second = test::runGame("", "--headless --scene Zorvik --frames 5 --data-dir " + data.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(LastMatch(second.output, seed), LastMatch(first, seed)) << "the same draw";
    // Whole maps are compared, so the slots have to agree as well as their values.
    EXPECT_EQ(LastBySlot(second.output, std::regex(R"(\[Job (\d)\] Loaded\. Progress:(\d+))")),
              LastBySlot(first, saved));
    EXPECT_EQ(LastMatch(second.output, std::regex(R"(004_ACHIEVEMENT_PROGRESS\tPrev:0\tLocal:(\d+))")),
              LastMatch(first, missionSaved));
}

TEST_F(GameKilled, ANewPlayersIntroAndTutorialPlayOnceAndTheNextLaunchSkipsThem) {
    const std::string data = (dir / "data").string();
    const test::GameRun first = test::runGame("", "--headless --autoplay --frames 1800 --data-dir " + data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    for (const char* line : {"[ Onboarding ] Playing the intro.", "First Stage", "Tutorial Finished."})
        EXPECT_NE(first.output.find(line), std::string::npos) << line;

    // The same data folder makes this the second launch of a player who has finished the tutorial.
    // It must log the boot wave in place of the intro and still reach idle within 300 frames.
    const test::GameRun second = test::runGame("", "--headless --frames 300 --data-dir " + data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("[ Onboarding ] Boot wave."), std::string::npos);
    EXPECT_EQ(second.output.find("Playing the intro"), std::string::npos);
    EXPECT_EQ(second.output.find("First Stage"), std::string::npos);
    EXPECT_NE(second.output.find("Game state at quit: GS_IDLE"), std::string::npos);
}

}  // namespace
