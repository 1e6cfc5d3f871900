#include "engine/audio/ClipBank.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

struct Bank {
    // Shared with the resource cache, never copied: a copy of a deep tree recurses as deep.
    std::shared_ptr<const nlohmann::json> table;  // empty until first needed
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips;
};

Bank& bank() {
    static Bank b;
    return b;
}

ENGINE_STATIC_RESET([] { ClipBank::clear(); });

const nlohmann::json& table() {
    Bank& b = bank();
    if (!b.table) {
        auto json = Resources::loadJson(ClipBank::kRecipesPath);
        if (json && json->is_object()) {
            b.table = std::move(json);
        } else {
            if (!json)
                Log::error(std::string("[Audio] Missing sound recipes: ") + ClipBank::kRecipesPath + ".json");
            b.table = std::make_shared<const nlohmann::json>(nlohmann::json::object());
        }
    }
    return *b.table;
}

bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::shared_ptr<const SoundClip> fromRecipe(const std::string& name, const nlohmann::json& row) {
    try {
        return SoundSynth::renderClip(name, SoundRecipe::fromJson(row));
    } catch (const std::exception& e) {
        Log::error("[Audio] Broken sound recipe '" + name + "': " + e.what());
        return SoundClip::silent(name, ClipBank::kSilenceSeconds);
    }
}

std::filesystem::path wavFile(std::string_view name) {
    return DataPaths::assetsDir() / "Audio" / (std::string(name) + ".wav");
}

std::shared_ptr<const SoundClip> make(const std::string& name) {
    const nlohmann::json& t = table();
    if (auto it = t.find(name); it != t.end() && !name.empty() && name[0] != '_')
        return fromRecipe(name, *it);
    std::error_code ec;
    if (plainName(name) && std::filesystem::is_regular_file(wavFile(name), ec))
        return SoundClip::loadWav(wavFile(name));
    Log::error("[Audio] No sound recipe named '" + name + "'");
    return SoundClip::silent(name, ClipBank::kSilenceSeconds);
}

}  // namespace

std::shared_ptr<const SoundClip> ClipBank::get(std::string_view name) {
    Bank& b = bank();
    if (auto it = b.clips.find(name); it != b.clips.end()) return it->second;
    auto clip = make(std::string(name));
    b.clips.emplace(std::string(name), clip);
    return clip;
}

bool ClipBank::has(std::string_view name) {
    const nlohmann::json& t = table();
    std::error_code ec;
    return (t.contains(name) && !name.empty() && name[0] != '_') ||
           (plainName(name) && std::filesystem::is_regular_file(wavFile(name), ec));
}

void ClipBank::preload(std::initializer_list<std::string_view> names) {
    for (auto n : names) get(n);
}

std::vector<std::string> ClipBank::recipeNames() {
    std::vector<std::string> out;
    for (auto it = table().begin(); it != table().end(); ++it)
        if (!it.key().empty() && it.key()[0] != '_') out.push_back(it.key());
    return out;
}

void ClipBank::useRecipes(const nlohmann::json& t) {
    Bank& b = bank();
    b.clips.clear();
    b.table = std::make_shared<const nlohmann::json>(t.is_object() ? t : nlohmann::json::object());
}

void ClipBank::clear() {
    Bank& b = bank();
    b.clips.clear();
    b.table.reset();
}

}  // namespace engine
