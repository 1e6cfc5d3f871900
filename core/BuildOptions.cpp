/*
 * Reads build options from JSON and answers queries about the active set through a replaceable
 * lookup function.
 */
#include "core/BuildOptions.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

BuildOptions BuildOptions::fromJson(const nlohmann::json& j) {
    BuildOptions b;
    if (j.contains("latestBuildDescriptor")) b.latestBuildDescriptor = j.at("latestBuildDescriptor").get<std::string>();
    std::string versionPath = j.value("currentVersion", std::string());
    // On failure the default-constructed version stays in place and loading carries on after the
    // logged error.
    if (auto v = engine::Resources::loadAsset<VersionOptions>(versionPath)) {
        b.currentVersion = v;
    } else {
        engine::Log::error("[BuildOptions] Version options '" + versionPath +
                           "' not found; using the worldwide defaults.");
    }
    return b;
}

std::shared_ptr<const BuildOptions> BuildOptions::Defaults() {
    // Built on the first call; later calls share the same immutable object.
    static const auto defaults = std::make_shared<const BuildOptions>();
    return defaults;
}

namespace {
const BuildOptions* (*g_activeLookup)() = nullptr;
}

// Null until a lookup is installed, which ActiveIsTestMode reports as false.
const BuildOptions* BuildOptions::Active() { return g_activeLookup ? g_activeLookup() : nullptr; }

void BuildOptions::SetActiveLookup(const BuildOptions* (*lookup)()) { g_activeLookup = lookup; }

bool BuildOptions::ActiveIsTestMode() {
    const BuildOptions* o = Active();
    return o && o->currentVersion->IsTestMode();
}
