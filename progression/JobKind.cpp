/*
 * Reads the job library from its JSON asset into JobKind records. Load fetches the asset, fromJson
 * builds one record per usable entry, and small translators turn names in the text into enum
 * values. Unknown tests and overrides log a warning and fall back to a default, while an entry
 * without a name or a known event is dropped.
 */
#include "progression/JobKind.h"

#include <array>
#include <utility>

#include "core/qvlib/AssetFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "progression/HubEvents.h"

namespace {

JobKind::Counts CountsFrom(const QvLib::AssetFields& f) {
    using C = JobKind::Counts;
    static const std::array<std::pair<std::string_view, C>, 7> names{
        {{"always", C::Always},
         {"carKind", C::CarKind},
         {"carKindEmergency", C::CarKindEmergency},
         {"carPair", C::CarPair},
         {"playing", C::Playing},
         {"ending", C::Ending},
         {"interactable", C::Interactable}}};
    // A missing field means "always" and gives no warning; only an unknown word does.
    const std::string text = f.text("counts", "always");
    for (const auto& [n, c] : names)
        if (n == text) return c;
    f.warn("unknown test \"" + text + "\"; it counts every event");
    return C::Always;
}

JobKind::Override OverrideFrom(const QvLib::AssetFields& f) {
    const std::string text = f.text("overrides", "");
    if (text == "event") return JobKind::Override::Event;
    if (text == "timer") return JobKind::Override::Timer;
    // An absent or empty override is normal, so it passes without a warning.
    if (!text.empty()) f.warn("unknown override \"" + text + "\"");
    return JobKind::Override::None;
}

}  // namespace

// Walks the values from 0 up to the count, so the flags must be numbered without gaps for each one
// to be found.
BriskoTools::VehicleTypeFlag VehicleFlagNamed(std::string_view name) {
    for (int i = 0; i < BriskoTools::kVehicleTypeFlagCount; ++i) {
        const auto flag = static_cast<BriskoTools::VehicleTypeFlag>(i);
        if (BriskoTools::ToString(flag) == name) return flag;
    }
    return BriskoTools::VehicleTypeFlag::VTF_None;
}

JobKinds JobKinds::fromJson(const nlohmann::json& json) {
    JobKinds out;
    const auto it = json.find("kinds");
    // A missing or non-array "kinds" gives an empty library, not an error.
    if (it == json.end() || !it->is_array()) return out;
    for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        const std::string name = entry.value("name", std::string());
        QvLib::AssetFields f(entry, "Jobs", "JobKinds " + name);
        JobKind k;
        k.name = name;
        k.event = f.text("event", "");
        k.counts = CountsFrom(f);
        k.perRound = f.flag("perRound", false);
        k.overrides = OverrideFrom(f);
        k.text = f.text("text", "");
        k.log = f.text("log", "");
        k.vehicle = VehicleFlagNamed(f.text("vehicle", "VTF_None"));
        // Checking the event here means that a job built from a loaded kind can find its event
        // when it subscribes.
        if (name.empty() || !HubEvents::Find(k.event)) {
            f.warn("no such event \"" + k.event + "\"; the kind is left out");
            continue;
        }
        out.kinds.push_back(std::move(k));
    }
    return out;
}

std::shared_ptr<const JobKinds> JobKinds::Load() {
    auto kinds = engine::Resources::loadAsset<JobKinds>(assetPath);
    if (kinds) return kinds;
    engine::Log::error(std::string("[Jobs] Job kinds '") + assetPath + "' not found; there are no jobs.");
    // Callers get an empty library, not null, so they can search it without a test.
    return std::make_shared<const JobKinds>();
}

// The first of several kinds with one name wins. The pointer leads into the vector, so it holds
// only while the library lives and its list is unchanged.
const JobKind* JobKinds::Find(std::string_view name) const {
    for (const auto& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}
