// Runs the real executable headless, as CI and players start it.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using test::GameRun;

// The first argument of test::runGame is an environment prefix, such as the ZORVIK_ASSETS setting
// further down. Left empty here, the game gets the test's own environment.
GameRun runGame(const std::string& args) { return test::runGame("", args); }

// The process id in the folder's name keeps test processes that run side by side apart. Tests in
// one process share the name, so the folder is cleared both before and after each. It is not
// created here: the game has to make its own data folder.
class Executable : public ::testing::Test {
protected:
    Executable() {
        dir = fs::temp_directory_path() / ("zorvik-exe-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    ~Executable() override { fs::remove_all(dir); }
    fs::path dir;
};

// The database is looked for last, as proof that the run used the folder given by --data-dir.
TEST_F(Executable, HeadlessRunReachesIdleAndExitsCleanly) {
    GameRun r = runGame("--headless --frames 300 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[ LOC ] Initializing."), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Game state at quit: GS_IDLE"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Stopped after 300 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
}

// Covers a missing value, a negative one, a word for a number and an unknown flag. In these tests
// exit code 2 means a refused command line and 1 a run that failed.
TEST_F(Executable, BadArgumentsAreRefusedWithUsage) {
    for (const char* args : {"--frames", "--frames -3", "--frames ten", "--data-dir", "--bogus"}) {
        GameRun r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
}

TEST_F(Executable, UnknownSceneIsRefusedWithTheNamesThatExist) {
    GameRun r = runGame("--headless --scene Nope --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // "Nope" is in the list too: the message has to repeat the wrong name beside the names that
    // exist.
    for (const char* name : {"Nope", "Cars", "RenderCheck", "UiCheck", "Zorvik"})
        EXPECT_NE(r.output.find(name), std::string::npos) << name << "\n" << r.output;
}

TEST_F(Executable, MissingAssetsStopTheGameWithOneLine) {
    fs::create_directories(dir);
    const fs::path notAFolder = dir / "assets.txt";
    { std::ofstream(notAFolder) << "x"; }
    // One path does not exist and the other exists but is a file, so a check for existence alone
    // would let the second one through.
    for (const fs::path& assets : {dir / "no-such-folder", notAFolder}) {
        GameRun r = test::runGame("ZORVIK_ASSETS=" + assets.string(), "--headless --frames 5 --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("Cannot read the assets folder " + assets.string()), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(Executable, SeededAutoplayRepeatsItselfFrameForFrame) {
    // Each run gets a fresh folder, so that nothing saved by the first can change the second. The
    // output is returned with that folder's path cut out, which leaves text that can be compared
    // whole.
    auto run = [&](const std::string& name) {
        const fs::path data = dir / name;
        GameRun r = runGame("--headless --autoplay --seed 7 --frames 1500 --data-dir " + data.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The data folder's name is the one difference allowed.
        for (size_t at; (at = r.output.find(data.string())) != std::string::npos;) r.output.erase(at, data.string().size());
        return r.output;
    };
    const std::string first = run("a");
    EXPECT_NE(first.find("[App] Random sources seeded with 7."), std::string::npos) << first;
    EXPECT_NE(first.find("Internal Score Incremented"), std::string::npos) << "the round was played:\n" << first;
    EXPECT_EQ(run("b"), first);
    // 4294967296 is 2^32, one more than 32 bits can hold: it has to be refused, not wrapped round
    // to 0.
    for (const char* bad : {"--seed", "--seed -1", "--seed x", "--seed 4294967296"})
        EXPECT_EQ(runGame(std::string("--headless ") + bad).exitCode, 2) << bad;
}

TEST_F(Executable, DebugLinesShowOnlyWhenVerbose) {
    const std::string args = "--headless --scene Zorvik --frames 5 --data-dir " + dir.string();
    EXPECT_EQ(runGame(args).output.find("String at '"), std::string::npos);
    EXPECT_NE(runGame(args + " --verbose").output.find("String at '"), std::string::npos);
}

TEST_F(Executable, SigtermEndsTheLoopAndTearsDownCleanly) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string dataDir = dir.string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child sends both streams into the pipe and drops the two original descriptors. execl
    // returns only if it fails, and _exit then leaves without running the test program's own exit
    // handlers.
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(ZORVIK_BINARY, ZORVIK_BINARY, "--headless", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent holds a write end, the draining read below would never see the end of the
    // file.
    close(out[1]);
    // The signal goes once the game reports it is running: its handler is in place by then.
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::array<char, 4096> buf{};
    bool running = false;
    while (!running && std::chrono::steady_clock::now() < deadline) {
        // The wait is cut into steps of 100 ms so that the deadline is still checked while the
        // game prints nothing.
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = read(out[0], buf.data(), buf.size());
        if (n <= 0) break;
        output.append(buf.data(), static_cast<size_t>(n));
        // The search covers all the output so far, because one read may end in the middle of the
        // line.
        running = output.find("[ LOC ] Initializing.") != std::string::npos;
    }
    kill(pid, SIGTERM);
    // Drained until the game closes its end: if the pipe filled up, the game would block on a
    // write and waitpid would never return.
    while (read(out[0], buf.data(), buf.size()) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Checked only after waitpid, so a failure here leaves no child behind.
    ASSERT_TRUE(running) << output;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
