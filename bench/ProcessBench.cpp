// The game executable as a player starts it, timed from outside, each run a fresh process with
// its output thrown away and a data folder of the benchmark's own (kept between runs, as a
// player's is).
// Start-up: a launch that quits after its first frame, headless and drawn at 720x1280 on the
// offscreen video driver (software GL); the time includes the process's start and teardown, so
// it is an upper bound on the time to the first frame.
// Autoplay: the game playing itself headless for a fixed 20,000 frames (about 333 game seconds,
// rounds, crashes and replays included), reported as game seconds per wall second.
// Each also reports the process's CPU seconds (user and system) and its peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kAutoplayFrames = 20000;
constexpr double kFrame = 1.0 / 60.0;

const std::string& DataDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zorvik-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

struct Run {
    double wall = -1.0;  // negative when it could not run or failed
    double cpu = 0.0;
    double peakMB = 0.0;
};

Run TimedRun(std::vector<std::string> args, bool offscreen) {
    args.insert(args.begin(), ZORVIK_EXE);
    args.insert(args.end(), {"--data-dir", DataDir()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.emplace_back(*e);
    if (offscreen) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return {};
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {seconds, secs(use.ru_utime) + secs(use.ru_stime), static_cast<double>(use.ru_maxrss) / 1024.0};
}

// Sums of the runs, for the counters.
struct Totals {
    double wall = 0, cpu = 0, peakMB = 0;
    int runs = 0;
    void add(const Run& r) {
        wall += r.wall;
        cpu += r.cpu;
        peakMB = std::max(peakMB, r.peakMB);
        ++runs;
    }
    void report(benchmark::State& state) const {
        if (runs == 0) return;
        state.counters["cpu_ms"] = cpu * 1000.0 / runs;
        state.counters["peak_rss_MB"] = peakMB;
    }
};

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, bool offscreen) {
    Totals totals;
    for (auto _ : state) {
        const Run r = TimedRun(args, offscreen);
        if (r.wall < 0) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(r.wall);
        totals.add(r);
    }
    totals.report(state);
}

// Argument: headless (0) or offscreen at 720x1280 (1).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    if (drawn)
        TimeRuns(state, {"--frames", "1", "--size", "720x1280"}, true);
    else
        TimeRuns(state, {"--headless", "--frames", "1"}, false);
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("offscreen")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A launch opens on the splash, so the first frame above is the splash's. The game scene's own start:
// loaded at once (as the splash loads it after its scripted wait), quitting after its first frame.
void BM_StartUpToGameFirstFrame(benchmark::State& state) {
    TimeRuns(state, {"--scene", "Zorvik", "--frames", "1", "--size", "720x1280"}, true);
}
BENCHMARK(BM_StartUpToGameFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_HeadlessAutoplay(benchmark::State& state) {
    Totals totals;
    for (auto _ : state) {
        const Run r = TimedRun({"--headless", "--autoplay", "--frames", std::to_string(kAutoplayFrames)}, false);
        if (r.wall < 0) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(r.wall);
        totals.add(r);
    }
    if (totals.runs == 0) return;
    totals.report(state);
    state.counters["game_s_per_wall_s"] = kAutoplayFrames * kFrame * totals.runs / totals.wall;
    state.counters["game_s_per_cpu_s"] = kAutoplayFrames * kFrame * totals.runs / totals.cpu;
}
BENCHMARK(BM_HeadlessAutoplay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
