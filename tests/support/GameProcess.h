// Runs the real executable, as players and CI start it, and keeps what it printed.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

inline GameRun runGame(const std::string& env, const std::string& args) {
    GameRun r;
    const std::string cmd = env + " " + std::string(ZORVIK_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test
