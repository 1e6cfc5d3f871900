/*
 * Turns a JSON asset into car tuning values and supplies a fallback when the asset cannot be
 * loaded. Load asks the resource system for the asset and otherwise logs an error and returns
 * Defaults, so callers get a usable object either way. fromJson starts from the defaults in the
 * class and overwrites them field by field, guided by one table of keys, members and bounds.
 */
#include "traffic/car/MotionSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Resources.h"

namespace {

// One row ties a JSON key to the member it fills and the range it accepts. A new setting needs its
// own row, or its value in the asset is ignored and the default stays.
struct Field {
    const char* key;
    float MotionSettings::*member;
    float lo, hi;
};

// Bounds far beyond any tuning; values outside them only overflow the car's forces.
constexpr Field kFields[] = {
    {"steerSharpness", &MotionSettings::steerSharpness, 0.0f, 1.0f},
    {"steerTurnSpeed", &MotionSettings::steerTurnSpeed, 0.0f, 10000.0f},
    {"steerSharpTurnSpeed", &MotionSettings::steerSharpTurnSpeed, 0.0f, 10000.0f},
    {"maxSteerAngle", &MotionSettings::maxSteerAngle, 0.0f, 90.0f},
    {"maxAirborneSteerAngle", &MotionSettings::maxAirborneSteerAngle, 0.0f, 90.0f},
    {"maxTurnVelocity", &MotionSettings::maxTurnVelocity, 0.0f, 1000.0f},
    {"maxSpeed", &MotionSettings::maxSpeed, 0.0f, 100000.0f},
    {"maxReverseSpeed", &MotionSettings::maxReverseSpeed, 0.0f, 100000.0f},
    {"accelleration", &MotionSettings::accelleration, 0.0f, 100.0f},
    {"naturalDecelleration", &MotionSettings::naturalDecelleration, 0.0f, 100.0f},
    {"brakeDecelleration", &MotionSettings::brakeDecelleration, 0.0f, 100.0f},
    {"friction", &MotionSettings::friction, 0.0f, 100.0f},
    {"airResistance", &MotionSettings::airResistance, 0.0f, 100.0f},
    {"maxZCenterOfMass", &MotionSettings::maxZCenterOfMass, -100.0f, 100.0f},
    {"maxXCenterOfMass", &MotionSettings::maxXCenterOfMass, -100.0f, 100.0f},
    {"constYCenterOfMass", &MotionSettings::constYCenterOfMass, -100.0f, 100.0f},
    {"maxGrip", &MotionSettings::maxGrip, 0.0f, 10000.0f},
    {"driftGrip", &MotionSettings::driftGrip, 0.0f, 10000.0f},
    {"driftCurveThreshold", &MotionSettings::driftCurveThreshold, 0.0f, 1.0f},
    {"undriftCurveThreshold", &MotionSettings::undriftCurveThreshold, 0.0f, 1.0f},
    {"curveMultiplier", &MotionSettings::curveMultiplier, 0.0f, 100.0f},
    {"drag", &MotionSettings::drag, 0.0f, 1000.0f},
    {"angularDrag", &MotionSettings::angularDrag, 0.0f, 1000.0f},
    {"airborneStabilityForce", &MotionSettings::airborneStabilityForce, 0.0f, 10000.0f},
    {"airborneStabilitySpeed", &MotionSettings::airborneStabilitySpeed, 0.0f, 10000.0f},
};

}  // namespace

MotionSettings MotionSettings::fromJson(const nlohmann::json& json, std::string_view name) {
    MotionSettings s;
    s.name = std::string(name);
    const engine::AssetReader fields(json, typeTag, s.name);
    // The member's current value is passed as the fallback, so the defaults are written only once,
    // in the class. With maxSpeed at 2300 and an upper bound of 100000, an asset value of 200000
    // leaves 2300 in place.
    for (const Field& f : kFields) s.*f.member = fields.number(f.key, s.*f.member, f.lo, f.hi);
    return s;
}

std::shared_ptr<const MotionSettings> MotionSettings::Load(std::string_view path) {
    if (auto s = engine::Resources::loadAsset<MotionSettings>(path)) return s;
    engine::Log::error("[MotionSettings] '" + std::string(path) + "' not found; the cars drive on the defaults.");
    return Defaults();
}

std::shared_ptr<const MotionSettings> MotionSettings::Defaults() {
    // Built on the first call and shared by all later ones; it is const because every holder sees
    // the same object.
    static const auto defaults = [] {
        MotionSettings s;
        s.name = "Defaults";
        return std::make_shared<const MotionSettings>(s);
    }();
    return defaults;
}
