// An animation set for an Animator: named states, each playing one clip; a bool parameter named by a
// state starts it when set true; a clip that does not loop hands back to the entry state when done.
// Built by the game from a data asset (the clips are loaded by the caller's resolver):
// {"type": "AnimatorController", "entry": "idle",
//  "states": [{"name": "idle", "clip": "Curves/Conductor/Idle"}, {"name": "wave", "clip": "...", "bool": "conduct_wave"}]}.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
  public:
    static constexpr const char* typeTag = "AnimatorController";
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        // Empty: entered only as the entry state.
        std::string boolParameter;
    };

    // Throws on a state without a name or an entry that names no state; a clip the resolver cannot
    // give leaves its state empty (it holds the rest pose for no time).
    static AnimatorController fromJson(const nlohmann::json& json, std::string_view name, const ClipResolver& clips);

    std::string name;
    std::string entry;
    std::vector<State> states;

    const State* find(std::string_view stateName) const;
    const State* forParameter(std::string_view parameter) const;
};

}  // namespace engine
