/*
 * Works out the user data, cache and asset folders afresh on each call, trying an override first,
 * then the environment, then a built-in default. Data and cache paths go through a step that
 * creates the folder, while the asset path is handed back unchecked. Overrides and the record of
 * warnings already given share one process-wide state, which a reset replaces whole.
 */
#include "engine/platform/DataPaths.h"

#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#ifndef ZORVIK_ASSETS_DIR
#define ZORVIK_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathState {
    fs::path dataOverride;
    fs::path assetsOverride;
    std::set<fs::path> failed;   // logged once each
    bool warnedNoHome = false;
};

PathState& state() {
    static PathState s;
    return s;
}

ENGINE_STATIC_RESET([] { DataPaths::reset(); });

// Relative XDG values are ignored, as the base directory convention asks.
fs::path absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

// An unset, empty or relative HOME falls back to the system's temporary folder, so the result is
// never empty. The flag keeps the warning to one, as this runs on each lookup without an XDG path.
fs::path homeDir() {
    fs::path home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec);
    if (ec) fallback = "/tmp";
    if (!state().warnedNoHome) {
        state().warnedNoHome = true;
        Log::warning("[DataPaths] HOME is not set; keeping user files under " + fallback.string());
    }
    return fallback;
}

// Callers get the path even when it cannot be made; their own open then fails and says so.
fs::path ensured(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    fs::create_directories(dir, ec);
    // insert reports true only for a path not yet in the set, so a folder that keeps failing is
    // logged once, however often it is asked for.
    if (ec && state().failed.insert(dir).second)
        Log::warning("[DataPaths] Cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

fs::path baseDir(const char* xdgName, const char* homeRelative) {
    fs::path xdg = absoluteEnv(xdgName);
    // XDG_DATA_HOME=/x gives /x/zorvik; an override set through setDataDir never comes here and
    // gets no such suffix.
    return (xdg.empty() ? homeDir() / homeRelative : xdg) / "zorvik";
}

}  // namespace

fs::path DataPaths::dataDir() {
    const auto& over = state().dataOverride;
    return ensured(over.empty() ? baseDir("XDG_DATA_HOME", ".local/share") : over);
}

fs::path DataPaths::cacheDir() {
    const auto& over = state().dataOverride;
    return ensured(over.empty() ? baseDir("XDG_CACHE_HOME", ".cache") : over / "cache");
}

fs::path DataPaths::assetsDir() {
    if (!state().assetsOverride.empty()) return state().assetsOverride;
    const char* env = std::getenv("ZORVIK_ASSETS");
    if (env != nullptr && *env != '\0') return fs::path(env);
    return fs::path(ZORVIK_ASSETS_DIR);
}

void DataPaths::setDataDir(const fs::path& dir) { state().dataOverride = dir; }

void DataPaths::setAssetsDir(const fs::path& dir) { state().assetsOverride = dir; }

void DataPaths::reset() { state() = PathState{}; }

}  // namespace engine
