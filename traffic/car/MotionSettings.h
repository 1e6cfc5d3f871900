// Tuning of the arcade car motion, a data asset shared by several car templates
// ({"type": "MotionSettings", "maxSpeed": 2300, ...}; a missing field keeps its default).
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class MotionSettings {
public:
    static constexpr const char* typeTag = "MotionSettings";
    static constexpr const char* kDefaultPath = "Traffic/MotionSettings";

    float steerSharpness = 0.9f;
    float steerTurnSpeed = 15.0f;
    float steerSharpTurnSpeed = 45.0f;
    float maxSteerAngle = 45.0f;
    float maxAirborneSteerAngle = 10.0f;
    float maxTurnVelocity = 9.0f;
    float maxSpeed = 2300.0f;
    float maxReverseSpeed = 1250.0f;
    float accelleration = 0.07f;
    float naturalDecelleration = 0.1f;
    float brakeDecelleration = 0.1f;
    float friction = 0.75f;
    float airResistance = 0.25f;
    float maxZCenterOfMass = 0.0f;
    float maxXCenterOfMass = 0.0f;
    float constYCenterOfMass = 0.0f;
    float maxGrip = 60.0f;
    float driftGrip = 20.0f;
    float driftCurveThreshold = 0.88f;
    float undriftCurveThreshold = 0.3f;
    float curveMultiplier = 0.7f;
    float drag = 1.25f;
    float angularDrag = 6.2f;
    float airborneStabilityForce = 1.0f;
    float airborneStabilitySpeed = 10.0f;

    std::string name;

    // A field that is not a finite number within its bounds gets a warning and keeps its default.
    static MotionSettings fromJson(const nlohmann::json& json, std::string_view name);
    // By path; missing or unreadable: one error line and the shared defaults.
    static std::shared_ptr<const MotionSettings> Load(std::string_view path = kDefaultPath);
    static std::shared_ptr<const MotionSettings> Defaults();
};
