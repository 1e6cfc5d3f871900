// Where the game keeps its files: the user data folder, the cache folder and the read-only assets.
#pragma once
#include <filesystem>

namespace engine {

class DataPaths {
public:
    // $XDG_DATA_HOME/zorvik or ~/.local/share/zorvik, or the --data-dir override; created on demand.
    static std::filesystem::path dataDir();
    // $XDG_CACHE_HOME/zorvik or ~/.cache/zorvik, or <data-dir override>/cache; created on demand.
    static std::filesystem::path cacheDir();
    // setAssetsDir override, else $ZORVIK_ASSETS, else the repository's assets folder.
    static std::filesystem::path assetsDir();

    // An empty path puts back the default.
    static void setDataDir(const std::filesystem::path& dir);
    static void setAssetsDir(const std::filesystem::path& dir);

    static void reset();
};

}  // namespace engine
