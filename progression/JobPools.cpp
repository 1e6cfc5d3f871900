/*
 * Reads the five job pools and the shared reward from a JSON asset. Load hands back the asset or
 * an empty set, and fromJson fills each list through PoolFrom, which tolerates missing pools and
 * skips malformed entries.
 */
#include "progression/JobPools.h"

#include <algorithm>

#include "core/qvlib/AssetFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "progression/JobKind.h"

namespace {

constexpr int kMaxTarget = 1000000;
constexpr int kMaxReward = 100000;

// Keeps the asset's order, which the seeded draw and the onboarding sequence depend on. A missing
// pool gives an empty list and a warning, not a failure.
std::vector<JobPoolEntry> PoolFrom(const nlohmann::json& json, const char* name) {
    std::vector<JobPoolEntry> out;
    const auto it = json.find(name);
    if (it == json.end() || !it->is_array()) {
        engine::Log::warning(std::string("[Jobs] JobPools: no pool '") + name + "'.");
        return out;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        QvLib::AssetFields f(entry, "Jobs", std::string("JobPools ") + name);
        JobPoolEntry e;
        e.kind = f.text("kind", "");
        // A target below 1 would complete at the first event, or never.
        e.target = f.integer("target", 1, 1, kMaxTarget);
        // An empty text is allowed: JobManager then uses the text of the job's kind.
        e.text = f.text("text", "");
        e.vehicle = VehicleFlagNamed(f.text("vehicle", "VTF_None"));
        e.vehicleB = VehicleFlagNamed(f.text("vehicleB", "VTF_None"));
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

JobPools JobPools::fromJson(const nlohmann::json& json) {
    JobPools p;
    QvLib::AssetFields f(json, "Jobs", "JobPools");
    p.reward = f.integer("reward", 30, 0, kMaxReward);
    p.engagement = PoolFrom(json, "engagement");
    p.activity = PoolFrom(json, "activity");
    p.skilled = PoolFrom(json, "skilled");
    p.onboarding1 = PoolFrom(json, "onboarding1");
    p.onboarding2 = PoolFrom(json, "onboarding2");
    return p;
}

std::shared_ptr<const JobPools> JobPools::Load() {
    auto pools = engine::Resources::loadAsset<JobPools>(assetPath);
    if (pools) return pools;
    engine::Log::error(std::string("[Jobs] Job pools '") + assetPath + "' not found; there are no jobs.");
    // An empty object rather than null, because JobManager reads the result without a test.
    return std::make_shared<const JobPools>();
}
