// The game's named sounds: rendered on first use from the recipes in assets/Audio/SoundRecipes.json
// (or read from assets/Audio/<name>.wav when there is no recipe), then shared. Main thread only.
#pragma once
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundClip;

class ClipBank {
  public:
    static constexpr const char* kRecipesPath = "Audio/SoundRecipes";
    static constexpr float kSilenceSeconds = 0.1f;

    // Never empty: an unknown name or a broken recipe gives one error line and a short silent clip.
    static std::shared_ptr<const SoundClip> get(std::string_view name);
    static bool has(std::string_view name);
    // Renders ahead of time so the first play does not pay for it.
    static void preload(std::initializer_list<std::string_view> names);
    static std::vector<std::string> recipeNames();

    // Replaces the recipe table (tests, tools); forgets rendered clips. Reset goes back to the asset.
    static void useRecipes(const nlohmann::json& table);
    static void clear();
};

}  // namespace engine
