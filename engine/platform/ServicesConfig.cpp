#include "engine/platform/ServicesConfig.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

std::shared_ptr<const ServicesConfig>& cached() {
    static std::shared_ptr<const ServicesConfig> c;
    return c;
}

ENGINE_STATIC_RESET([] { cached().reset(); });

RivalPlayer rivalFromJson(const nlohmann::json& j) {
    RivalPlayer r;
    r.id = j.at("id").get<std::string>();
    r.name = j.value("name", r.id);
    r.best = j.value("best", r.best);
    r.isFriend = j.value("friend", r.isFriend);
    return r;
}

}  // namespace

ServicesConfig ServicesConfig::fromJson(const nlohmann::json& json) {
    ServicesConfig c;
    const nlohmann::json none = nlohmann::json::object();
    const auto& ads = json.contains("ads") ? json.at("ads") : none;
    c.adsGameId = ads.value("gameId", c.adsGameId);
    c.adsTestMode = ads.value("testMode", c.adsTestMode);
    c.adSeconds = ads.value("seconds", c.adSeconds);
    c.adHeadlessFrames = ads.value("headlessFrames", c.adHeadlessFrames);
    const auto& games = json.contains("gameServices") ? json.at("gameServices") : none;
    c.localUserId = games.value("localUserId", c.localUserId);
    c.localUserName = games.value("localUserName", c.localUserName);
    c.achievements = games.value("achievements", c.achievements);
    if (games.contains("rivals"))
        for (const auto& r : games.at("rivals")) c.rivals.push_back(rivalFromJson(r));
    return c;
}

const ServicesConfig& ServicesConfig::get() {
    auto& c = cached();
    if (c) return *c;
    c = Resources::loadAsset<ServicesConfig>(assetPath);
    if (!c) {
        Log::warning(std::string("[Services] No usable ") + assetPath +
                     " asset; ads have no game id and leaderboards no rivals.");
        c = std::make_shared<const ServicesConfig>();
    }
    return *c;
}

}  // namespace engine
