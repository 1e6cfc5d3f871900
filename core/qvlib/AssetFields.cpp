/*
 * Turns JSON fields into curves and sound clips. Bad input is reported with a warning and becomes
 * an empty curve or a null clip, so one faulty field does not stop the rest of an asset from
 * loading.
 */
#include "core/qvlib/AssetFields.h"

#include "engine/audio/ClipBank.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace QvLib {

engine::Curve AssetFields::curve(std::string_view key) const {
    const nlohmann::json* j = find(key);
    // A missing or null curve is a valid way to ask for the default, so it gives no warning.
    if (!j || j->is_null()) return {};
    // A string names a separate curve asset; anything else is parsed as a curve written in place.
    if (j->is_string()) {
        if (auto loaded = engine::Resources::loadAsset<engine::Curve>(j->get<std::string>())) return *loaded;
        warn("no curve asset '" + j->get<std::string>() + "'; the default roll-off is used.");
        return {};
    }
    try {
        return engine::Curve::fromJson(*j);
    } catch (const std::exception& e) {
        warn("bad '" + std::string(key) + "' curve (" + e.what() + "); the default roll-off is used.");
        return {};
    }
}

std::shared_ptr<const engine::SoundClip> AssetFields::clipNamed(const nlohmann::json& entry) const {
    if (entry.is_null()) return nullptr;
    if (!entry.is_string()) {
        warn("a clip entry is not a name; it plays nothing.");
        return nullptr;
    }
    const std::string name = entry.get<std::string>();
    // Tested before get so that an unknown name is reported here with its text.
    if (!engine::ClipBank::has(name)) {
        warn("no clip named '" + name + "'; it plays nothing.");
        return nullptr;
    }
    return engine::ClipBank::get(name);
}

std::shared_ptr<const engine::SoundClip> AssetFields::clip(std::string_view key) const {
    const nlohmann::json* j = find(key);
    return j ? clipNamed(*j) : nullptr;
}

std::vector<std::shared_ptr<const engine::SoundClip>> AssetFields::clips(std::string_view key) const {
    std::vector<std::shared_ptr<const engine::SoundClip>> out;
    const nlohmann::json* j = find(key);
    if (!j || j->is_null()) return out;
    if (!j->is_array()) {
        badField(key, "not a list");
        return out;
    }
    // Entries that fail to resolve are kept as null, so users of the list must expect empty slots.
    for (const nlohmann::json* entry : entries(key)) out.push_back(clipNamed(*entry));
    return out;
}

}  // namespace QvLib
