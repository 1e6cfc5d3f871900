// Runs the real executable headless, as CI and players start it.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using test::GameRun;

GameRun runGame(const std::string& args) { return test::runGame("", args); }

class Executable : public ::testing::Test {
protected:
    Executable() {
        dir = fs::temp_directory_path() / ("zorvik-exe-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    ~Executable() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Executable, HeadlessRunReachesIdleAndExitsCleanly) {
    GameRun r = runGame("--headless --frames 300 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[ LOC ] Initializing."), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Game state at quit: GS_IDLE"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Stopped after 300 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
}

TEST_F(Executable, BadArgumentsAreRefusedWithUsage) {
    for (const char* args : {"--frames", "--frames -3", "--frames ten", "--data-dir", "--bogus"}) {
        GameRun r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
}

TEST_F(Executable, SigtermEndsTheLoopAndTearsDownCleanly) {
    std::string cmd = std::string(ZORVIK_BINARY) + " --headless --data-dir " + dir.string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + cmd + " >/dev/null 2>&1").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
