// Settings of the platform service stand-ins, read from the data asset Platform/Services: the ads game id
// and timings, the local player, the known achievements and the rival players seeded into leaderboards.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct RivalPlayer {
    std::string id;
    std::string name;
    std::int64_t best = 0;
    bool isFriend = false;
};

class ServicesConfig {
  public:
    static constexpr const char* typeTag = "ServicesConfig";
    static constexpr const char* assetPath = "Platform/Services";

    std::string adsGameId;
    bool adsTestMode = true;
    float adSeconds = 5.0f;  // the desktop placeholder's countdown, in real seconds
    int adHeadlessFrames = 3;
    std::string localUserId = "local-player";
    std::string localUserName = "Player";
    std::vector<std::string> achievements;
    std::vector<RivalPlayer> rivals;

    static ServicesConfig fromJson(const nlohmann::json& json);
    // The asset, or these defaults (with one warning) when it is missing or unreadable.
    static const ServicesConfig& get();
};

}  // namespace engine
