// One kind of emergency, a data asset ({"type": "Convoy_EmergencySettings", "eventDuration": 7, ...}
// under assets/Traffic/Emergencies/): the group of vehicles it brings in as an ordered list of slots,
// how long it lasts and its three sound groups. Car templates are named by template name.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "traffic/emergencies/EmergencyCar.h"

namespace QvLib {
class AssetFields;
class SFXGroup;
}  // namespace QvLib
namespace engine {
class SoundClip;
}
class MotionSettings;

class EmergencySettings {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    using CarTemplate = engine::Handle<BriskoTools::BriskoCar_Root>;
    // The lanes of a slot: central, left straight, left turning left, right straight, right turning right.
    enum class Lane { C, L, LT, R, RT };

    static constexpr const char* kFolder = "Traffic/Emergencies/";
    static constexpr int kMaxCount = 32;

    virtual ~EmergencySettings() = default;

    // The asset's name (its file name), which the debug choice goes by.
    std::string name;
    SoundGroup eventTriggerSFX, eventDurationSFX, eventEndSFX;
    float eventDuration = 5.0f;
    bool limitSpeedToFirstSpawnedCar = false;

    // A fresh layout in spawn order; the first slot decides the warning sign's arrow.
    virtual std::vector<EmergencyCar> GetEmergencyLayout() const = 0;
    std::shared_ptr<const engine::SoundClip> GetRandomTriggerSFX() const;
    std::shared_ptr<const engine::SoundClip> GetDurationSFX() const;
    // Always the group's first clip.
    std::shared_ptr<const engine::SoundClip> GetRandomEndSFX() const;

    // By asset name ("Convoy_BigRigs"); missing, unreadable or of an unknown type: one error line and none.
    static std::shared_ptr<const EmergencySettings> Load(std::string_view assetName);
    static std::shared_ptr<EmergencySettings> FromJson(const nlohmann::json& json, std::string_view name);

  protected:
    virtual void ReadFields(const QvLib::AssetFields& f) = 0;

    // The current world's car template of that name; empty when there is none.
    static CarTemplate Template(const std::string& templateName);
    static EmergencyCar Slot(const CarTemplate& car, Lane lane, float offset,
                             BriskoTools::IndicatorState state = BriskoTools::IndicatorState::IS_NoIndicator);
    // Later cars made from the template drive with these settings.
    static void OverrideHandling(const CarTemplate& car, const std::shared_ptr<const MotionSettings>& handling);
    // A whole number of slots from 0 to kMaxCount; anything else warns and keeps the fallback.
    static int Count(const QvLib::AssetFields& f, std::string_view key, int fallback);
    static std::vector<std::string> Names(const QvLib::AssetFields& f, std::string_view key);
    static std::shared_ptr<const MotionSettings> Handling(const QvLib::AssetFields& f, std::string_view key);
};
