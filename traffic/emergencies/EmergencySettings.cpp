/*
 * Turns emergency data assets into settings objects and holds the helpers shared by the concrete
 * kinds. Load reads the JSON from the asset folder and hands it to FromJson, which picks a maker
 * by the type tag, fills the common fields and then lets the kind read its own through the virtual
 * ReadFields. A missing asset or unknown type is logged and gives null, so callers have to check
 * the result.
 */
#include "traffic/emergencies/EmergencySettings.h"

#include <functional>
#include <map>

#include "core/qvlib/AssetFields.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/MotionSettings.h"
#include "traffic/emergencies/ChasingHerd_EmergencySettings.h"
#include "traffic/emergencies/ChickenGroup_EmergencySettings.h"
#include "traffic/emergencies/Convoy_EmergencySettings.h"
#include "traffic/emergencies/CopsAndRobbers_EmergencySettings.h"
#include "traffic/emergencies/GenericChaseV2_EmergencySettings.h"
#include "traffic/emergencies/GenericChase_EmergencySettings.h"
#include "traffic/emergencies/Generic_EmergencySettings.h"
#include "traffic/emergencies/QuarterMile_EmergencySettings.h"

using BriskoTools::IndicatorState;

namespace {

using Maker = std::function<std::shared_ptr<EmergencySettings>()>;

template <class T>
Maker maker() {
    return [] { return std::make_shared<T>(); };
}

// The tag in the asset must match a key here exactly, so a new kind needs an entry as well as its
// class. The map is built on first use, which keeps it independent of the start-up order of other
// statics.
const std::map<std::string, Maker, std::less<>>& Kinds() {
    static const std::map<std::string, Maker, std::less<>> kinds = {
        {"ChasingHerd_EmergencySettings", maker<ChasingHerd_EmergencySettings>()},
        {"ChickenGroup_EmergencySettings", maker<ChickenGroup_EmergencySettings>()},
        {"Convoy_EmergencySettings", maker<Convoy_EmergencySettings>()},
        {"CopsAndRobbers_EmergencySettings", maker<CopsAndRobbers_EmergencySettings>()},
        {"Generic_EmergencySettings", maker<Generic_EmergencySettings>()},
        {"QuarterMile_EmergencySettings", maker<QuarterMile_EmergencySettings>()},
        {"GenericChase_EmergencySettings", maker<GenericChase_EmergencySettings>()},
        {"GenericChaseV2_EmergencySettings", maker<GenericChaseV2_EmergencySettings>()},
    };
    return kinds;
}

EmergencySettings::SoundGroup Group(const QvLib::AssetFields& f, std::string_view key) {
    const std::string group = f.text(key, "");
    if (group.empty()) return nullptr;
    return QvLib::SFXGroup::LoadNamed(group);
}

// The empty check matters because front() on an empty vector is undefined. A missing group and an
// empty one both mean no sound.
std::shared_ptr<const engine::SoundClip> ClipOf(const EmergencySettings::SoundGroup& g, bool random) {
    if (!g || g->Clips.empty()) return nullptr;
    return random ? g->clip() : g->Clips.front();
}

}  // namespace

std::shared_ptr<const engine::SoundClip> EmergencySettings::GetRandomTriggerSFX() const {
    return ClipOf(eventTriggerSFX, true);
}

std::shared_ptr<const engine::SoundClip> EmergencySettings::GetDurationSFX() const {
    return ClipOf(eventDurationSFX, false);
}

std::shared_ptr<const engine::SoundClip> EmergencySettings::GetRandomEndSFX() const {
    return ClipOf(eventEndSFX, false);
}

std::shared_ptr<EmergencySettings> EmergencySettings::FromJson(const nlohmann::json& json, std::string_view name) {
    // contains() comes before the lookup because indexing a const JSON object with an absent key
    // is undefined. A missing or non-text type ends in the unknown type error below.
    const std::string tag = json.is_object() && json.contains("type") && json["type"].is_string()
                                ? json["type"].get<std::string>()
                                : std::string();
    const auto kind = Kinds().find(tag);
    if (kind == Kinds().end()) {
        engine::Log::error("[EmergencySettings] " + std::string(name) + ": unknown emergency type '" + tag + "'.");
        return nullptr;
    }
    std::shared_ptr<EmergencySettings> out = kind->second();
    out->name = std::string(name);
    const QvLib::AssetFields f(json, tag, out->name);
    // The field's present value is the fallback, so an asset without eventDuration keeps 5 seconds
    // unless the kind's constructor chose another.
    out->eventDuration = f.number("eventDuration", out->eventDuration);
    out->limitSpeedToFirstSpawnedCar = f.flag("limitSpeedToFirstSpawnedCar", out->limitSpeedToFirstSpawnedCar);
    out->eventTriggerSFX = Group(f, "eventTriggerSFX");
    out->eventDurationSFX = Group(f, "eventDurationSFX");
    out->eventEndSFX = Group(f, "eventEndSFX");
    // Runs last, so a kind can already rely on name and the common fields while reading its own.
    out->ReadFields(f);
    return out;
}

std::shared_ptr<const EmergencySettings> EmergencySettings::Load(std::string_view assetName) {
    const std::string path = std::string(kFolder) + std::string(assetName);
    const auto json = engine::Resources::loadJson(path);
    if (!json) {
        engine::Log::error("[EmergencySettings] Emergency '" + path + "' not found.");
        return nullptr;
    }
    return FromJson(*json, assetName);
}

// An empty name gives an empty handle silently, while an unknown one warns first. The lookup runs
// at each call, so the template has to be registered by then.
EmergencySettings::CarTemplate EmergencySettings::Template(const std::string& templateName) {
    if (templateName.empty()) return {};
    engine::SceneObject* templ = engine::Scene::findTemplate(templateName);
    if (!templ) {
        engine::Log::warning("[EmergencySettings] No car template '" + templateName + "'; the default car stands in.");
        return {};
    }
    return CarTemplate(templ->get<BriskoTools::BriskoCar_Root>());
}

// Splits the lane into flags: LT sets lhs and turns, RT just turns, C just useCentralLane, and R
// none of them.
EmergencyCar EmergencySettings::Slot(const CarTemplate& car, Lane lane, float offset, IndicatorState state) {
    EmergencyCar slot;
    slot.car = car;
    slot.useCentralLane = lane == Lane::C;
    slot.lhs = lane == Lane::L || lane == Lane::LT;
    slot.turns = lane == Lane::LT || lane == Lane::RT;
    slot.starting_offset = offset;
    slot.indicatorState = state;
    return slot;
}

// Changes the template itself, not one slot. A null handling leaves it as it was, so the null that
// Handling returns for an absent key can be passed straight in.
void EmergencySettings::OverrideHandling(const CarTemplate& car, const std::shared_ptr<const MotionSettings>& handling) {
    BriskoTools::BriskoCar_Root* root = car.get();
    BriskoTools::BriskoCar_Motion* motion = root ? root->motion.get() : nullptr;
    if (motion && handling) motion->motionSettings = handling;
}

int EmergencySettings::Count(const QvLib::AssetFields& f, std::string_view key, int fallback) {
    const nlohmann::json* j = f.find(key);
    if (!j) return fallback;
    // The type test stands first, as get on a string would throw. 32 passes, while 33, -1 and 2.5
    // warn and keep the fallback.
    if (!j->is_number_integer() || j->get<int64_t>() < 0 || j->get<int64_t>() > kMaxCount) {
        f.warn(std::string(key) + " is not a whole number from 0 to " + std::to_string(kMaxCount) + "; it keeps " +
               std::to_string(fallback) + ".");
        return fallback;
    }
    return static_cast<int>(j->get<int64_t>());
}

std::vector<std::string> EmergencySettings::Names(const QvLib::AssetFields& f, std::string_view key) {
    std::vector<std::string> out;
    const nlohmann::json* list = f.find(key);
    if (!list) return out;
    if (!list->is_array()) {
        f.warn(std::string(key) + " is not a list of template names; it stays empty.");
        return out;
    }
    // One bad entry doesn't spoil the list: ["A", 3, "B"] gives A and B in that order, plus a
    // warning. Duplicates stay.
    for (const auto& entry : *list) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            f.warn(std::string(key) + " holds an entry that is not a template name; it is left out.");
        }
    }
    return out;
}

std::shared_ptr<const MotionSettings> EmergencySettings::Handling(const QvLib::AssetFields& f, std::string_view key) {
    const std::string path = f.text(key, "");
    return path.empty() ? nullptr : MotionSettings::Load(path);
}
