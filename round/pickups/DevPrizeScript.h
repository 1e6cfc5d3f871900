// Development (the --prize flag): a moment into the game, opens the prize screen on a free coin gift
// ("coins") or a free item ("item"), or rains coins onto the road ("rain"), to look at them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class DevPrizeScript : public engine::Component {
  public:
    enum class Kind { Coins, Item, Rain };
    static constexpr int kGiftCoins = 100;
    static constexpr int kRainCoins = 40;

    Kind kind = Kind::Coins;
    float delay = 1.5f;

    static std::optional<Kind> Parse(std::string_view text);
    void onFrame() override;

  private:
    float _elapsed = 0.0f;
    bool _done = false;
};
