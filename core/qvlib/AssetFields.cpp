#include "core/qvlib/AssetFields.h"

#include <cmath>

#include "engine/audio/ClipBank.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace QvLib {
namespace {

bool finiteNumber(const nlohmann::json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

}  // namespace

AssetFields::AssetFields(const nlohmann::json& json, std::string tag, std::string asset)
    : json_(json), tag_(std::move(tag)), asset_(std::move(asset)) {}

const nlohmann::json* AssetFields::find(std::string_view key) const {
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

void AssetFields::warn(std::string_view message) const {
    engine::Log::warning("[" + tag_ + "] " + asset_ + ": " + std::string(message));
}

void AssetFields::badField(std::string_view key) const {
    warn("ignored a bad '" + std::string(key) + "' field; it keeps its default.");
}

float AssetFields::number(std::string_view key, float fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (finiteNumber(*j)) return j->get<float>();
    badField(key);
    return fallback;
}

bool AssetFields::flag(std::string_view key, bool fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (j->is_boolean()) return j->get<bool>();
    badField(key);
    return fallback;
}

std::string AssetFields::text(std::string_view key, std::string fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (j->is_string()) return j->get<std::string>();
    badField(key);
    return fallback;
}

engine::Vec2 AssetFields::range(std::string_view key, engine::Vec2 fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (j->is_array() && j->size() == 2 && finiteNumber((*j)[0]) && finiteNumber((*j)[1]))
        return {(*j)[0].get<float>(), (*j)[1].get<float>()};
    if (j->is_object() && j->contains("x") && j->contains("y") && finiteNumber(j->at("x")) &&
        finiteNumber(j->at("y")))
        return {j->at("x").get<float>(), j->at("y").get<float>()};
    badField(key);
    return fallback;
}

engine::Curve AssetFields::curve(std::string_view key) const {
    const nlohmann::json* j = find(key);
    if (!j || j->is_null()) return {};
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
        badField(key);
        return out;
    }
    out.reserve(j->size());
    for (const auto& entry : *j) out.push_back(clipNamed(entry));
    return out;
}

}  // namespace QvLib
