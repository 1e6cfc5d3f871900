// Fuzz target: a data asset's text through the JSON loader and the readers that walk it, sound
// recipes included.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"

namespace {

// Runs on the root and on the child reader of each of its keys. The results are dropped, because
// the target only looks for crashes and escaping exceptions.
void readFields(const engine::AssetReader& r) {
    for (const auto& [key, value] : r.members("layers")) {
        std::int64_t index = 0;
        engine::AssetReader::toInteger(*value, 0, 31, index);
    }
    // Each key is read as every type in turn, so a string under "volume" also reaches the number,
    // range and flag readers.
    for (const char* key : {"maxSpeed", "seconds", "volume", "pitch", "gain", "duration"}) {
        r.number(key, 1.0f, -1e6f, 1e6f);
        r.integer(key, 1, -1000, 1000);
        r.integer64(key, 1, 0, INT64_MAX);
        r.range(key, {0.0f, 1.0f});
        r.texts(key, {});
        r.flag(key, false);
        r.text(key, "");
    }
    r.entries("rivals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A function-local static, so the console is switched off once, on the first input, and stays
    // off for the later ones.
    static const bool quiet = [] {
        engine::Log::setConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = engine::AssetReader::parse(text, "Fuzz.json");
    if (!json) return 0;
    const engine::AssetReader root(*json, "Fuzz", "Fuzz");
    readFields(root);
    // Only objects have keys, and the loop calls key() on each iterator.
    if (!json->is_object()) return 0;
    for (auto it = json->begin(); it != json->end(); ++it) {
        readFields(root.child(it.key()));
        // A recipe may reject its input with a standard exception, which is a normal result here.
        // The parser and the field readers stand outside the try, so an exception from them ends
        // the run.
        try {
            engine::SoundRecipe::fromJson(*it);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
