// The crash effects read from their data asset: a preset's fields land on its particle settings; a
// missing asset, preset or field, or one of the wrong shape, keeps the particle defaults and says so.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "traffic/content/ParticlePresets.h"

namespace {

using engine::LogLevel;
using Settings = engine::Particles::Settings;

TEST(ParticlePresetsAsset, APresetsFieldsLandOnItsSettings) {
    // Only one preset is given, with a whole number for a float field, a negative value, and a
    // look written as text that has to become an enum value.
    const auto json = nlohmann::json::parse(R"({"presets": {"CrashFx_Smoke": {
        "burst": 6, "ratePerSecond": 8, "startLifetimeMax": 1.6, "gravity": -0.08, "look": "Cube", "loop": true,
        "startColor": [0.25, 0.25, 0.27, 0.85]}}})");
    const auto all = ParticlePresets::FromJson(&json);
    // Entries keep fixed places whatever the asset lists: smoke is at index 2 although it is the
    // only preset here, and CrashFx_HardHit is at index 0.
    const ParticlePresets::Entry& smoke = all[2];
    EXPECT_EQ(smoke.name, "CrashFx_Smoke");
    EXPECT_EQ(smoke.settings.burst, 6);
    EXPECT_FLOAT_EQ(smoke.settings.ratePerSecond, 8.0f);
    EXPECT_FLOAT_EQ(smoke.settings.startLifetimeMax, 1.6f);
    EXPECT_FLOAT_EQ(smoke.settings.gravity, -0.08f);
    EXPECT_EQ(smoke.settings.look, engine::ParticleLook::Cube);
    EXPECT_TRUE(smoke.settings.loop);
    EXPECT_EQ(smoke.settings.startColor, (engine::Color{0.25f, 0.25f, 0.27f, 0.85f}));
    EXPECT_FLOAT_EQ(smoke.settings.startSizeMax, Settings{}.startSizeMax)
        << "an absent field keeps its default";
}

TEST(ParticlePresetsAsset, BrokenInputKeepsTheDefaultsAndSaysSo) {
    struct Case {
        std::optional<const char*> json;  // nullopt: no asset at all
        LogLevel level;
        // A part of the expected log line, which is why some cases leave out the leading tag.
        const char* line;
    };
    // The faults go from the whole asset down to one field. A missing or misshapen preset list is
    // an error, while a missing preset or a bad field is a warning. The colour with 1e39 has the
    // right shape, but that number is beyond a float's largest value, about 3.4e38, so the whole
    // colour is refused.
    const Case cases[] = {
        {std::nullopt, LogLevel::Error,
         "[ParticlePresets] 'Traffic/ParticlePresets' is missing or has no \"presets\""},
        {R"({"presets": []})", LogLevel::Error, "is missing or has no \"presets\""},
        {R"({"presets": {}})", LogLevel::Warning, "[ParticlePresets] No preset CrashFx_HardHit"},
        {R"({"presets": {"CrashFx_HardHit": "sparks"}})", LogLevel::Warning, "No preset CrashFx_HardHit"},
        {R"({"presets": {"CrashFx_HardHit": {"startColor": [1, 0.5]}}})", LogLevel::Warning,
         "[ParticlePresets] CrashFx_HardHit: startColor is not [r, g, b, a]"},
        {R"({"presets": {"CrashFx_HardHit": {"startColor": [1, 0.5, 1e39, 1]}}})", LogLevel::Warning,
         "CrashFx_HardHit: startColor is not [r, g, b, a]"},
        {R"({"presets": {"CrashFx_HardHit": {"burst": 5000000}}})", LogLevel::Warning,
         "CrashFx_HardHit: ignored the 'burst' field"},
        {R"({"presets": {"CrashFx_HardHit": {"duration": -1}}})", LogLevel::Warning,
         "CrashFx_HardHit: ignored the 'duration' field"},
        {R"({"presets": {"CrashFx_HardHit": {"maxParticles": 0}}})", LogLevel::Warning,
         "CrashFx_HardHit: ignored the 'maxParticles' field"},
        {R"({"presets": {"CrashFx_HardHit": {"look": "Sparkle"}}})", LogLevel::Warning,
         "CrashFx_HardHit: ignored the 'look' field"},
    };
    const Settings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.value_or("(no asset)"));
        // Has to exist before FromJson runs, since the message is logged during that call.
        engine::LogCapture log;
        const nlohmann::json json = c.json ? nlohmann::json::parse(*c.json) : nlohmann::json();
        // A null pointer means there is no asset at all; the empty json value made above for that
        // case is never passed on.
        const auto all = ParticlePresets::FromJson(c.json ? &json : nullptr);
        EXPECT_TRUE(log.contains(c.level, c.line));
        const Settings& hit = all[0].settings;
        EXPECT_EQ(all[0].name, "CrashFx_HardHit");
        // All the fields the cases tamper with are checked each time, so a bad field can neither
        // get through itself nor disturb another. A refused colour keeps none of its parts.
        EXPECT_EQ(hit.startColor, defaults.startColor);
        EXPECT_EQ(hit.burst, defaults.burst);
        EXPECT_FLOAT_EQ(hit.duration, defaults.duration);
        EXPECT_EQ(hit.maxParticles, defaults.maxParticles);
        EXPECT_EQ(hit.look, defaults.look);
    }
}

}  // namespace
