/*
 * Reads an animation set from JSON and answers lookups by state name or bool parameter. Both
 * lookups return pointers into states, which become invalid if that list is changed, and the first
 * match wins among duplicates.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

AnimatorController AnimatorController::fromJson(const nlohmann::json& json, std::string_view name,
                                                const ClipResolver& clips) {
    AnimatorController c;
    c.name = std::string(name);
    c.entry = json.at("entry").get<std::string>();
    for (const auto& s : json.at("states")) {
        State state;
        state.name = s.at("name").get<std::string>();
        if (state.name.empty()) throw std::runtime_error("a state has no name");
        state.boolParameter = s.value("bool", std::string());
        const std::string clipPath = s.value("clip", std::string());
        // Calling an empty std::function would throw, so without a resolver the states load with
        // no clip.
        if (!clipPath.empty() && clips) state.clip = clips(clipPath);
        c.states.push_back(std::move(state));
    }
    // Checked once all states are read, since the entry may name a later one. A loaded controller
    // therefore has an entry state to find.
    if (!c.find(c.entry)) throw std::runtime_error("entry state \"" + c.entry + "\" is not a state");
    return c;
}

const AnimatorController::State* AnimatorController::find(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorController::State* AnimatorController::forParameter(std::string_view parameter) const {
    for (const auto& s : states)
        if (!s.boolParameter.empty() && s.boolParameter == parameter) return &s;
    return nullptr;
}

}  // namespace engine
