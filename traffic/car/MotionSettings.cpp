#include "traffic/car/MotionSettings.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {

using Field = std::pair<const char*, float MotionSettings::*>;

constexpr Field kFields[] = {
    {"steerSharpness", &MotionSettings::steerSharpness},
    {"steerTurnSpeed", &MotionSettings::steerTurnSpeed},
    {"steerSharpTurnSpeed", &MotionSettings::steerSharpTurnSpeed},
    {"maxSteerAngle", &MotionSettings::maxSteerAngle},
    {"maxAirborneSteerAngle", &MotionSettings::maxAirborneSteerAngle},
    {"maxTurnVelocity", &MotionSettings::maxTurnVelocity},
    {"maxSpeed", &MotionSettings::maxSpeed},
    {"maxReverseSpeed", &MotionSettings::maxReverseSpeed},
    {"accelleration", &MotionSettings::accelleration},
    {"naturalDecelleration", &MotionSettings::naturalDecelleration},
    {"brakeDecelleration", &MotionSettings::brakeDecelleration},
    {"friction", &MotionSettings::friction},
    {"airResistance", &MotionSettings::airResistance},
    {"maxZCenterOfMass", &MotionSettings::maxZCenterOfMass},
    {"maxXCenterOfMass", &MotionSettings::maxXCenterOfMass},
    {"constYCenterOfMass", &MotionSettings::constYCenterOfMass},
    {"maxGrip", &MotionSettings::maxGrip},
    {"driftGrip", &MotionSettings::driftGrip},
    {"driftCurveThreshold", &MotionSettings::driftCurveThreshold},
    {"undriftCurveThreshold", &MotionSettings::undriftCurveThreshold},
    {"curveMultiplier", &MotionSettings::curveMultiplier},
    {"drag", &MotionSettings::drag},
    {"angularDrag", &MotionSettings::angularDrag},
    {"airborneStabilityForce", &MotionSettings::airborneStabilityForce},
    {"airborneStabilitySpeed", &MotionSettings::airborneStabilitySpeed},
};

}  // namespace

MotionSettings MotionSettings::fromJson(const nlohmann::json& json, std::string_view name) {
    MotionSettings s;
    s.name = std::string(name);
    for (const auto& [key, member] : kFields) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (it->is_number() && std::isfinite(it->get<double>())) {
            s.*member = it->get<float>();
        } else {
            engine::Log::warning("[MotionSettings] " + s.name + ": \"" + key +
                                 "\" is not a number; it keeps its default.");
        }
    }
    return s;
}

std::shared_ptr<const MotionSettings> MotionSettings::Load(std::string_view path) {
    if (auto s = engine::Resources::loadAsset<MotionSettings>(path)) return s;
    engine::Log::error("[MotionSettings] '" + std::string(path) + "' not found; the cars drive on the defaults.");
    return Defaults();
}

std::shared_ptr<const MotionSettings> MotionSettings::Defaults() {
    static const auto defaults = [] {
        MotionSettings s;
        s.name = "Defaults";
        return std::make_shared<const MotionSettings>(s);
    }();
    return defaults;
}
