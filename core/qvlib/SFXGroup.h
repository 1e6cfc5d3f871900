// A sound of the game: a bag of clips and the ranges each play draws its volume, pitch and start delay
// from (data asset "SFXGroup", clips named by the clip bank). Playing one makes a self-destroying object.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundPlayer;
}  // namespace engine

namespace QvLib {

class SFXGroup {
  public:
    enum class SFXType { Effect = 0, Voice = 1, Ambient = 2, UI = 3, Music = 4 };

    static constexpr const char* typeTag = "SFXGroup";
    static constexpr const char* kFolder = "Audio/Groups/";

    // {"type": "SFXGroup", "sfxType": "Effect", "Clips": ["Pop"], "volume": [min, max], "pitch": [min, max],
    //  "delay": [min, max], "looping": false, "distanceCurve": {"keys": [...]} or a curve path,
    //  "maxDistance": 50}.
    // A bad field gets a warning and keeps its new-asset value; an unknown clip name stays in the bag as
    // none.
    static SFXGroup fromJson(const nlohmann::json& json, std::string_view name);
    // By path ("Audio/Groups/Pop"). Missing or unreadable: one error line (once per path), and a group
    // without clips, which plays nothing.
    static std::shared_ptr<const SFXGroup> Load(std::string_view path);
    // By name, from the groups' folder ("Pop").
    static std::shared_ptr<const SFXGroup> LoadNamed(std::string_view name);

    SFXType type = SFXType::Effect;
    std::vector<std::shared_ptr<const engine::SoundClip>> Clips;
    engine::Vec2 volume{1.0f, 1.0f};  // x = minimum, y = maximum
    engine::Vec2 pitch{1.0f, 1.0f};
    engine::Vec2 delay{0.0f, 0.0f};  // seconds
    bool looping = false;
    // Level over distance / maxDistance; without keys the engine's own roll-off stays.
    engine::Curve distanceCurve;
    float maxDistance = 50.0f;
    // The asset's name, for log lines.
    std::string name;

    // A clip drawn from the bag; none when the bag is empty or the drawn entry is missing.
    std::shared_ptr<const engine::SoundClip> clip() const;
    // Fresh draws, both ends included.
    float GetVolume() const;
    float GetPitch() const;
    float GetDelay() const;
    SFXType GetSFXType() const { return type; }
    const engine::Curve& GetDistanceCurve() const { return distanceCurve; }
    float GetMaxDistance() const { return maxDistance; }
    bool IsLooping() const { return looping; }

    // Each returns the playing source, or an empty handle when nothing plays.
    engine::Handle<engine::SoundPlayer> Play() const;
    // seconds > 0 replaces the drawn delay.
    engine::Handle<engine::SoundPlayer> PlayWithDelay(float seconds) const;
    // parent is accepted for the callers' sake and has no effect.
    engine::Handle<engine::SoundPlayer> PlayAtPosition(const engine::Vec3& position,
                                                       engine::SceneObject* parent = nullptr) const;
    engine::Handle<engine::SoundPlayer> PlayLooping() const;
};

}  // namespace QvLib
