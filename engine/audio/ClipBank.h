// The game's named sounds: made on first use from the recipes in assets/Audio/SoundRecipes.json
// (or read from assets/Audio/<name>.wav when there is no recipe), then shared. A recipe's clip is
// read from the disk cache (SoundCache, under the cache folder's sounds/) when it was made before,
// else synthesised and cached; a clip handed out is deferred, and nothing is made until its samples
// or length are asked for, or prepareAllInBackground reaches it. Main thread only.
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
    // Makes these now so their first play does not pay for it.
    static void preload(std::initializer_list<std::string_view> names);
    // Makes every recipe's clip on a worker thread, once; the audio starts it after its first frame
    // on a real device.
    static void prepareAllInBackground();
    // Stops and joins that worker, leaving unmade clips to their first use.
    static void stopPreparing();
    static std::vector<std::string> recipeNames();

    // Since the last clear: clips synthesised, and clips read back from the disk cache.
    struct Counts {
        int synthesised = 0;
        int readFromCache = 0;
    };
    static Counts counts();

    // Replaces the recipe table (tests, tools); forgets rendered clips. Reset goes back to the asset.
    static void useRecipes(const nlohmann::json& table);
    static void clear();
};

}  // namespace engine
