/*
 * Builds sound groups from asset JSON, finds them by path, and turns the play calls into requests
 * to QvAudio::PlayAtPosition. Loading does not return null: a path that fails yields a fresh group
 * without clips, so callers can play the result unchecked. The clip, volume, pitch and delay
 * getters draw anew on each call, so two calls on one group can differ.
 */
#include "core/qvlib/SFXGroup.h"

#include <array>
#include <set>

#include "core/qvlib/AssetFields.h"
#include "core/qvlib/QvAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Resources.h"

namespace QvLib {
namespace {

// Indexed by the numeric value of SFXType, since typeFrom casts the position found here to the
// enum: "Ambient" at index 2 becomes Ambient = 2. Reordering either list alone would mislabel
// sounds.
constexpr std::array<const char*, 5> kTypeNames = {"Effect", "Voice", "Ambient", "UI", "Music"};

std::set<std::string, std::less<>>& reportedMisses() {
    static std::set<std::string, std::less<>> s;
    return s;
}

ENGINE_STATIC_RESET([] { reportedMisses().clear(); });

// Takes an integer from 0 to 4 or an exact, case-sensitive name. A missing field gives Effect
// silently, while 5, 1.0 or "voice" reaches the warning first.
SFXGroup::SFXType typeFrom(const AssetFields& f) {
    const nlohmann::json* j = f.find("sfxType");
    if (!j) return SFXGroup::SFXType::Effect;
    if (j->is_number_integer()) {
        const auto n = j->get<long long>();
        if (n >= 0 && n < static_cast<long long>(kTypeNames.size())) return static_cast<SFXGroup::SFXType>(n);
    }
    if (j->is_string())
        for (size_t i = 0; i < kTypeNames.size(); ++i)
            if (j->get<std::string>() == kTypeNames[i]) return static_cast<SFXGroup::SFXType>(i);
    f.warn("unknown 'sfxType'; it plays as an Effect.");
    return SFXGroup::SFXType::Effect;
}

}  // namespace

SFXGroup SFXGroup::fromJson(const nlohmann::json& json, std::string_view name) {
    const AssetFields f(json, typeTag, std::string(name));
    SFXGroup g;
    g.name = std::string(name);
    g.type = typeFrom(f);
    g.Clips = f.clips("Clips");
    // Passing the member's own initial value as the fallback keeps the defaults in one place, the
    // class declaration.
    g.volume = f.range("volume", g.volume);
    g.pitch = f.range("pitch", g.pitch);
    g.delay = f.range("delay", g.delay);
    g.looping = f.flag("looping", g.looping);
    g.distanceCurve = f.curve("distanceCurve");
    g.maxDistance = f.number("maxDistance", g.maxDistance);
    return g;
}

std::shared_ptr<const SFXGroup> SFXGroup::LoadNamed(std::string_view name) {
    return Load(std::string(kFolder) + std::string(name));
}

std::shared_ptr<const SFXGroup> SFXGroup::Load(std::string_view path) {
    if (auto g = engine::Resources::loadAsset<SFXGroup>(path)) return g;
    // emplace reports true only for a path not yet in the set, which limits the log to one line
    // per path until the static reset clears it.
    if (reportedMisses().emplace(path).second)
        engine::Log::error("[SFXGroup] Sound group '" + std::string(path) +
                           "' could not be loaded; it plays nothing.");
    auto silent = std::make_shared<SFXGroup>();
    silent->name = engine::Resources::assetName(path);
    return silent;
}

std::shared_ptr<const engine::SoundClip> SFXGroup::clip() const {
    if (Clips.empty()) return nullptr;
    // The index is used without a further check, so rangeI must leave out its upper end: with 3
    // clips the draw has to be 0, 1 or 2.
    const int i = engine::Random::shared().rangeI(0, static_cast<int>(Clips.size()));
    return Clips[static_cast<size_t>(i)];
}

float SFXGroup::GetVolume() const {
    return engine::Random::shared().rangeF(volume.x, volume.y);
}
float SFXGroup::GetPitch() const {
    return engine::Random::shared().rangeF(pitch.x, pitch.y);
}
float SFXGroup::GetDelay() const {
    return engine::Random::shared().rangeF(delay.x, delay.y);
}

engine::Handle<engine::SoundPlayer> SFXGroup::Play() const {
    // The negative delay means no override, which leaves the group's own drawn delay in force.
    return QvAudio::PlayAtPosition(this, engine::Vec3(0.0f), nullptr, -1.0f, false);
}

engine::Handle<engine::SoundPlayer> SFXGroup::PlayWithDelay(float seconds) const {
    return QvAudio::PlayAtPosition(this, engine::Vec3(0.0f), nullptr, seconds, false);
}

engine::Handle<engine::SoundPlayer> SFXGroup::PlayAtPosition(const engine::Vec3& position,
                                                             engine::SceneObject* parent) const {
    return QvAudio::PlayAtPosition(this, position, parent, -1.0f, false);
}

engine::Handle<engine::SoundPlayer> SFXGroup::PlayLooping() const {
    return QvAudio::PlayAtPosition(this, engine::Vec3(0.0f), nullptr, -1.0f, true);
}

}  // namespace QvLib
