// A keyframed clip on a transform hierarchy: one curve per (child path, property), offsets from the
// bound objects' rest pose. Loaded as a data asset:
// {"type": "AnimationClip", "length": 1, "loop": false,
//  "tracks": [{"path": "Body/UpperRightArm", "property": "rotation.z", "keys": [[t, v], ...]}]}.
// Positions add to the rest position, rotations are Euler degrees after the rest rotation, "scale"
// multiplies the rest scale on all axes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Curve.h"

namespace engine {

enum class ClipProperty { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, Scale };

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::RotationX;
    Curve curve;
};

class AnimationClip {
  public:
    static constexpr const char* typeTag = "AnimationClip";

    // Throws on an unknown property or a malformed curve, so the asset loader reports the file once.
    static AnimationClip fromJson(const nlohmann::json& json, std::string_view name);

    std::string name;
    // Seconds; 0 takes the last key of any track.
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

}  // namespace engine
