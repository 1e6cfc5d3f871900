// Development (the --screen and --language flags): a moment into the game, opens a screen to look at
// it: settings ("settings"), the jobs screen ("jobs") or the prize vendor ("vendor") from the menu, or
// the pause screen once a round plays ("pause"); "timeout" is the autoplay's (it spends the time-out once the meter is full).
// --language shows the game in another language without storing it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class DevScreenScript : public engine::Component {
  public:
    enum class Screen { None, Settings, Pause, Jobs, TimeOut, PrizeVendor };

    Screen screen = Screen::None;
    std::string language;
    float delay = 3.0f;

    static std::optional<Screen> Parse(std::string_view text);
    // The language's index in the settings' list, or nullopt.
    static std::optional<int> LanguageIndex(std::string_view id);
    void onFrame() override;

  private:
    float _elapsed = 0.0f;
    bool _languageSet = false;
    bool _done = false;
};
