// A single-clip sound record that the car audio finds by its identifier (data asset "Sound").
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class SoundClip;
}

class Sound {
  public:
    static constexpr const char* typeTag = "Sound";

    // {"type": "Sound", "clip": "EngineCar", "identifier": "Engine", "volume": 0.8, "pitch": 1, "looping":
    // false,
    //  "spatialBlend": 1, "minDistance": 0, "maxDistance": 500}; a bad field warns and keeps its default.
    static Sound fromJson(const nlohmann::json& json, std::string_view name);

    std::shared_ptr<const engine::SoundClip> clip;
    std::string identifier;
    float volume = 0.8f;
    float pitch = 1.0f;
    bool looping = false;
    float spatialBlend = 1.0f;
    float minDistance = 0.0f;
    float maxDistance = 500.0f;

    const std::string& GetName() const { return identifier; }
};
