/*
 * Reads the crash effects' settings from a JSON asset, laying each field over the particle
 * defaults. All loads the asset and passes it to FromJson, which finds each named preset and has
 * Read fill in its settings. Problems are logged rather than fatal, so the caller gets a full
 * array in kNames order whatever the asset holds.
 */
#include "traffic/content/ParticlePresets.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Resources.h"

namespace {

constexpr const char* kTag = "ParticlePresets";
// Far beyond any effect, so a slip in the asset cannot ask for millions of particles.
constexpr int kMostParticles = 10000;
// Upper limit for an effect's duration and its particles' lifetimes.
constexpr float kLongest = 600.0f;

engine::ParticleLook Look(const engine::AssetReader& f, engine::ParticleLook fallback) {
    const std::string look = f.text("look", "");
    if (look == "Billboard") return engine::ParticleLook::Billboard;
    if (look == "Cube") return engine::ParticleLook::Cube;
    // A missing or empty look falls back silently; only a wrong word is reported.
    if (!look.empty()) f.badField("look", "not \"Billboard\" or \"Cube\"");
    return fallback;
}

// The settings arrive by value holding the defaults, and each field passes its current value as
// its own fallback. Speeds and gravity have no bounds, so they may be negative.
engine::Particles::Settings Read(const engine::AssetReader& f, engine::Particles::Settings s) {
    s.loop = f.flag("loop", s.loop);
    s.duration = f.number("duration", s.duration, 0.0f, kLongest);
    s.startLifetimeMin = f.number("startLifetimeMin", s.startLifetimeMin, 0.0f, kLongest);
    s.startLifetimeMax = f.number("startLifetimeMax", s.startLifetimeMax, 0.0f, kLongest);
    s.startSpeedMin = f.number("startSpeedMin", s.startSpeedMin);
    s.startSpeedMax = f.number("startSpeedMax", s.startSpeedMax);
    s.startSizeMin = f.number("startSizeMin", s.startSizeMin, 0.0f);
    s.startSizeMax = f.number("startSizeMax", s.startSizeMax, 0.0f);
    s.startColor = f.color("startColor", s.startColor);
    s.endColor = f.color("endColor", s.endColor);
    s.ratePerSecond = f.number("ratePerSecond", s.ratePerSecond, 0.0f, static_cast<float>(kMostParticles));
    s.burst = f.integer("burst", s.burst, 0, kMostParticles);
    s.shapeRadius = f.number("shapeRadius", s.shapeRadius, 0.0f);
    s.gravity = f.number("gravity", s.gravity);
    s.playOnCreate = f.flag("playOnCreate", s.playOnCreate);
    s.look = Look(f, s.look);
    s.maxParticles = f.integer("maxParticles", s.maxParticles, 1, kMostParticles);
    return s;
}

}  // namespace

std::array<ParticlePresets::Entry, ParticlePresets::kNames.size()> ParticlePresets::FromJson(
    const nlohmann::json* json) {
    std::array<Entry, kNames.size()> all;
    // Names are set before anything can fail, so even the early return below gives usable entries.
    for (size_t i = 0; i < kNames.size(); ++i) all[i].name = kNames[i];
    // Each check guards the next: a null or non-object document never reaches the lookup.
    const nlohmann::json* presets =
        json && json->is_object() && json->contains("presets") ? &json->at("presets") : nullptr;
    if (!presets || !presets->is_object()) {
        engine::Log::error(
            std::string("[ParticlePresets] '") + kAssetPath +
            "' is missing or has no \"presets\"; every crash effect keeps the plain particle defaults.");
        return all;
    }
    for (Entry& e : all) {
        if (!presets->contains(e.name) || !presets->at(e.name).is_object()) {
            engine::Log::warning("[ParticlePresets] No preset " + e.name +
                                 "; it keeps the plain particle defaults.");
            // One missing preset does not stop the others from being read.
            continue;
        }
        e.settings = Read(engine::AssetReader(presets->at(e.name), kTag, e.name), e.settings);
    }
    return all;
}

const std::array<ParticlePresets::Entry, ParticlePresets::kNames.size()>& ParticlePresets::All() {
    // Runs on the first call only, so later changes to the asset are not seen. The loaded JSON
    // need only last through this statement, since the entries hold their own copies.
    static const auto all = FromJson(engine::Resources::loadJson(kAssetPath).get());
    return all;
}
