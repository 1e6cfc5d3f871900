/*
 * Turns a sound name into a shared clip and keeps it in one process-wide bank. A name is sought
 * among the clips already made, then in the recipe table, then as a wav file, and otherwise
 * becomes a silent clip that is kept like the rest. A recipe's clip carries a function that reads
 * or renders its samples later, on whichever thread needs them first. The bank has no lock: the
 * worker gets its own list of clips and leaves the bank alone. Replacing or clearing the contents
 * stops the worker first.
 */
#include "engine/audio/ClipBank.h"

#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/SoundCache.h"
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
    // Where synthesised clips are kept; empty until first needed.
    std::optional<std::filesystem::path> cacheDir;
    // Declared last: it is stopped and joined before the clips it works on go.
    std::jthread preparing;
};

// Atomic because synthesise() can count on the worker while the main thread reads.
std::atomic<int> g_synthesised{0};
std::atomic<int> g_readFromCache{0};

Bank& bank() {
    static Bank b;
    return b;
}

ENGINE_STATIC_RESET([] { ClipBank::clear(); });

// A missing table is replaced by an empty one, so the load is not retried and the error is not
// repeated until clear().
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

// The name becomes part of a path in wavFile(), so dots and slashes are refused: "ui-click"
// passes, "../click" does not.
bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

const std::filesystem::path& cacheDir() {
    Bank& b = bank();
    if (!b.cacheDir) b.cacheDir = DataPaths::cacheDir() / "sounds";
    return *b.cacheDir;
}

// Read from the disk cache, else synthesised and cached. Runs on the first need of the clip, which
// may be on the preparing thread: it touches nothing but its own copies and the cache's files.
std::vector<int16_t> synthesise(const std::string& name, const SoundRecipe& recipe, uint32_t seed,
                                const std::filesystem::path& file, std::vector<LogRecord>& notes) {
    // Messages are gathered in notes instead of being logged here, since this may run off the main
    // thread.
    if (auto cached = SoundCache::read(file, recipe.sampleRate, notes)) {
        ++g_readFromCache;
        return std::move(*cached);
    }
    ++g_synthesised;
    auto clip = SoundClip::fromFloats(name, recipe.sampleRate, SoundSynth::render(recipe, seed));
    std::vector<int16_t> samples = clip->samples();
    SoundCache::write(file, recipe.sampleRate, samples, notes);
    return samples;
}

std::shared_ptr<const SoundClip> fromRecipe(const std::string& name, const nlohmann::json& row) {
    SoundRecipe recipe;
    try {
        // Parsed now and not with the samples, so a broken recipe is reported when the clip is
        // first asked for.
        recipe = SoundRecipe::fromJson(row);
    } catch (const std::exception& e) {
        Log::error("[Audio] Broken sound recipe '" + name + "': " + e.what());
        return SoundClip::silent(name, ClipBank::kSilenceSeconds);
    }
    // A recipe seed of 0 means none was chosen, and the name supplies one.
    const uint32_t seed = recipe.seed != 0 ? static_cast<uint32_t>(recipe.seed) : SoundSynth::nameSeed(name);
    // Worked out here because cacheDir() fills the bank, which the deferred function must not
    // touch. That function holds copies, so it does not depend on the table staying loaded.
    const std::filesystem::path file = cacheDir() / SoundCache::fileName(row, seed);
    return std::make_shared<const SoundClip>(
        name, recipe.sampleRate,
        [name, recipe, seed, file](std::vector<LogRecord>& notes) { return synthesise(name, recipe, seed, file, notes); },
        static_cast<int64_t>(SoundSynth::frameCount(recipe)));
}

std::filesystem::path wavFile(std::string_view name) {
    return DataPaths::assetsDir() / "Audio" / (std::string(name) + ".wav");
}

std::shared_ptr<const SoundClip> make(const std::string& name) {
    // A recipe wins over a wav file of the same name. Keys that begin with an underscore are not
    // treated as sounds.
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

// Applies the same tests as make() without making a clip. A recipe that does not parse still
// counts as present, though get() gives silence for it.
bool ClipBank::has(std::string_view name) {
    const nlohmann::json& t = table();
    std::error_code ec;
    return (t.contains(name) && !name.empty() && name[0] != '_') ||
           (plainName(name) && std::filesystem::is_regular_file(wavFile(name), ec));
}

void ClipBank::preload(std::initializer_list<std::string_view> names) {
    for (auto n : names) get(n)->samples();
}

void ClipBank::prepareAllInBackground() {
    Bank& b = bank();
    // The thread stays joinable after its work is done, so further calls do nothing until
    // stopPreparing().
    if (b.preparing.joinable()) return;
    std::vector<std::shared_ptr<const SoundClip>> pending;
    // get() changes the bank, so it is called here on the main thread; the worker receives only
    // the clips not yet ready.
    for (const std::string& name : recipeNames())
        if (auto clip = get(name); !clip->ready()) pending.push_back(std::move(clip));
    if (pending.empty()) return;
    b.preparing = std::jthread([pending = std::move(pending)](std::stop_token stop) {
        for (const auto& clip : pending) {
            // Checked between clips, so stopping waits for at most the one in progress.
            if (stop.stop_requested()) return;
            clip->prepare();
        }
    });
}

void ClipBank::stopPreparing() {
    Bank& b = bank();
    // Assigning an empty jthread asks the old one to stop and joins it, and lets a later call
    // start a new one.
    b.preparing = std::jthread();
}

ClipBank::Counts ClipBank::counts() {
    return Counts{g_synthesised.load(), g_readFromCache.load()};
}

std::vector<std::string> ClipBank::recipeNames() {
    std::vector<std::string> out;
    for (auto it = table().begin(); it != table().end(); ++it)
        if (!it.key().empty() && it.key()[0] != '_') out.push_back(it.key());
    return out;
}

void ClipBank::useRecipes(const nlohmann::json& t) {
    Bank& b = bank();
    stopPreparing();
    // Clips already handed out live on through their shared pointers; only the bank forgets them.
    b.clips.clear();
    b.table = std::make_shared<const nlohmann::json>(t.is_object() ? t : nlohmann::json::object());
}

void ClipBank::clear() {
    Bank& b = bank();
    // Joined before the counters are zeroed, so the worker cannot add to them afterwards.
    stopPreparing();
    b.clips.clear();
    b.table.reset();
    b.cacheDir.reset();
    g_synthesised = 0;
    g_readFromCache = 0;
}

}  // namespace engine
