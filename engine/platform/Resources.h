// Read-only game data by path from the assets folder: JSON, text, and typed data assets,
// each loaded once and shared. Paths use '/' and leave out the extension. Every answer, a miss
// included, is kept until clearCache(), so a bad file is reported once. Main thread only.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

class Resources {
public:
    // "Options/BuildOptions" -> <assets>/Options/BuildOptions.json. Missing -> empty and no log line
    // (callers say what they needed); unparsable -> empty and one error.
    static std::shared_ptr<const nlohmann::json> loadJson(std::string_view path);
    // For CSV pass ".csv".
    static std::optional<std::string> loadText(std::string_view path, std::string_view ext = ".txt");

    // T provides `static constexpr const char* typeTag` and `static T fromJson(const nlohmann::json&)`
    // (or fromJson(json, name) to receive the asset's name, the file stem). The JSON must carry
    // "type": T::typeTag.
    template <class T>
    static std::shared_ptr<const T> loadAsset(std::string_view path);

    static void clearCache();

    // Name an asset is known by: the last path segment.
    static std::string assetName(std::string_view path);

private:
    using Erased = std::shared_ptr<const void>;
    // Second is false when nothing is cached yet for this path and type.
    static std::pair<Erased, bool> cachedAsset(std::type_index type, std::string_view path);
    static void cacheAsset(std::type_index type, std::string_view path, Erased asset);
    static bool hasTypeTag(const nlohmann::json& json, std::string_view path, const char* tag);
};

template <class T>
std::shared_ptr<const T> Resources::loadAsset(std::string_view path) {
    auto [cached, found] = cachedAsset(typeid(T), path);
    if (found) return std::static_pointer_cast<const T>(cached);
    std::shared_ptr<const T> asset;
    auto json = loadJson(path);
    if (json && hasTypeTag(*json, path, T::typeTag)) {
        try {
            if constexpr (requires { T::fromJson(std::declval<const nlohmann::json&>(), std::string_view{}); })
                asset = std::make_shared<const T>(T::fromJson(*json, assetName(path)));
            else
                asset = std::make_shared<const T>(T::fromJson(*json));
        } catch (const std::exception& e) {
            Log::error("[Resources] Cannot read " + std::string(path) + " as " + T::typeTag + ": " + e.what());
        }
    }
    cacheAsset(typeid(T), path, asset);
    return asset;
}

}  // namespace engine
