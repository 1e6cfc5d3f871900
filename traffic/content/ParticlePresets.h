// The particle effects of a car's crash, read once from the data asset "Traffic/ParticlePresets": sparks
// on a hard hit, a puff on a bump, smoke from a wreck, the blast and the smaller blast of a car that
// dies without a crash. A missing preset or field keeps the particle system's defaults.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Particles.h"

struct ParticlePresets {
    struct Entry {
        std::string name;
        engine::Particles::Settings settings;
    };

    static constexpr const char* kAssetPath = "Traffic/ParticlePresets";
    // The template names the car's collision looks up.
    static constexpr std::array<const char*, 5> kNames = {
        "CrashFx_HardHit", "CrashFx_WeakHit", "CrashFx_Smoke", "CrashFx_Explosion", "CrashFx_PartExplosion"};

    // In kNames order, read from the asset on first use.
    static const std::array<Entry, kNames.size()>& All();
    // The presets from the asset's JSON (nullptr for a missing asset), each gap logged.
    static std::array<Entry, kNames.size()> FromJson(const nlohmann::json* json);
};
