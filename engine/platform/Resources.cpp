#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Caches {
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json;
    std::map<std::string, std::optional<std::string>, std::less<>> text;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets;
};

Caches& caches() {
    static Caches c;
    return c;
}

ENGINE_STATIC_RESET([] { Resources::clearCache(); });

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Asset paths come from data files, so anything that could reach outside the folder is refused.
bool escapes(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// "X/Y.json" and "X/Y" name the same asset and share one cache entry.
std::string_view withoutExt(std::string_view path, std::string_view ext) {
    if (!ext.empty() && endsWith(path, ext)) path.remove_suffix(ext.size());
    return path;
}

// path has no extension here.
std::optional<fs::path> resolve(std::string_view path, std::string_view ext) {
    if (escapes(path)) {
        Log::error("[Resources] Refused asset path outside the assets folder: '" + std::string(path) + "'");
        return std::nullopt;
    }
    fs::path full = DataPaths::assetsDir() / fs::path(std::string(path));
    full += std::string(ext);
    return full;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const fs::path& file, std::string& out) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ReadResult::Missing;
    if (!fs::is_regular_file(file, ec)) {
        Log::error("[Resources] Cannot read " + file.string() + ": not a regular file");
        return ReadResult::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::error("[Resources] Cannot read " + file.string());
        return ReadResult::Failed;
    }
    out = std::move(buf).str();
    return ReadResult::Ok;
}

std::shared_ptr<const nlohmann::json> parseJson(std::string_view path) {
    auto file = resolve(path, ".json");
    std::string text;
    if (!file || readFile(*file, text) != ReadResult::Ok) return nullptr;
    return AssetReader::parse(text, file->string());
}

}  // namespace

std::shared_ptr<const nlohmann::json> Resources::loadJson(std::string_view path) {
    path = withoutExt(path, ".json");
    auto& cache = caches().json;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    // Failures are cached too, so a broken file is reported once, not every frame.
    auto json = parseJson(path);
    cache.emplace(std::string(path), json);
    return json;
}

std::optional<std::string> Resources::loadText(std::string_view path, std::string_view ext) {
    path = withoutExt(path, ext);
    std::string key = std::string(ext) + '|' + std::string(path);
    auto& cache = caches().text;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::optional<std::string> text;
    auto file = resolve(path, ext);
    std::string contents;
    if (file && readFile(*file, contents) == ReadResult::Ok) text = std::move(contents);
    cache.emplace(std::move(key), text);
    return text;
}

void Resources::clearCache() { caches() = Caches{}; }

std::string Resources::assetName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (endsWith(name, ".json")) name.remove_suffix(5);
    return std::string(name);
}

std::pair<Resources::Erased, bool> Resources::cachedAsset(std::type_index type, std::string_view path) {
    auto& cache = caches().assets;
    auto it = cache.find({type, std::string(withoutExt(path, ".json"))});
    if (it == cache.end()) return {nullptr, false};
    return {it->second, true};
}

void Resources::cacheAsset(std::type_index type, std::string_view path, Erased asset) {
    caches().assets[{type, std::string(withoutExt(path, ".json"))}] = std::move(asset);
}

bool Resources::hasTypeTag(const nlohmann::json& json, std::string_view path, const char* tag) {
    const nlohmann::json* found = nullptr;
    if (json.is_object()) {
        auto it = json.find("type");
        if (it != json.end()) found = &*it;
    }
    if (found && found->is_string() && found->get_ref<const std::string&>() == tag) return true;
    std::string actual = found ? found->dump() : "none";
    Log::error("[Resources] " + std::string(path) + " is not a " + tag + " asset (type: " + actual + ")");
    return false;
}

}  // namespace engine
