// Development (the --screen and --language flags): a moment into the game, opens a menu screen to look
// at it: settings from the menu ("settings"), or the pause screen once a round plays ("pause"); and
// shows the game in another language without storing it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class DevScreenScript : public engine::Component {
  public:
    enum class Screen { None, Settings, Pause };

    Screen screen = Screen::None;
    std::string language;
    float delay = 1.0f;

    static std::optional<Screen> Parse(std::string_view text);
    // The language's index in the settings' list, or nullopt.
    static std::optional<int> LanguageIndex(std::string_view id);
    void onFrame() override;

  private:
    float _elapsed = 0.0f;
    bool _languageSet = false;
    bool _done = false;
};
