/*
 * Reads the service settings over a default-constructed object, passing each field's default as
 * the fallback. get() loads the asset on first use and keeps the result, defaults included, until
 * a static reset.
 */
#include "engine/platform/ServicesConfig.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

std::shared_ptr<const ServicesConfig>& cached() {
    static std::shared_ptr<const ServicesConfig> c;
    return c;
}

// After this the next get() loads again, so a reference from an earlier get() must not be kept
// across a reset.
ENGINE_STATIC_RESET([] { cached().reset(); });

constexpr std::size_t kMaxRivals = 100;
constexpr std::size_t kMaxAchievements = 1000;

RivalPlayer rivalFromJson(const AssetReader& r) {
    RivalPlayer p;
    p.id = r.text("id", p.id);
    // Read after the id, which stands in for a missing name: id "ann" alone gives the name "ann".
    p.name = r.text("name", p.id);
    p.best = r.integer64("best", p.best, 0, std::numeric_limits<std::int64_t>::max());
    p.isFriend = r.flag("friend", p.isFriend);
    return p;
}

}  // namespace

ServicesConfig ServicesConfig::fromJson(const nlohmann::json& json) {
    ServicesConfig c;
    const AssetReader root(json, "Services", assetPath);
    const AssetReader ads = root.child("ads");
    c.adsGameId = ads.text("gameId", c.adsGameId);
    c.adsTestMode = ads.flag("testMode", c.adsTestMode);
    c.adSeconds = ads.number("seconds", c.adSeconds, 0.0f, 600.0f);
    c.adHeadlessFrames = ads.integer("headlessFrames", c.adHeadlessFrames, 0, 100000);
    const AssetReader games = root.child("gameServices");
    c.localUserId = games.text("localUserId", c.localUserId);
    c.localUserName = games.text("localUserName", c.localUserName);
    c.achievements = games.texts("achievements", c.achievements, kMaxAchievements);
    for (const nlohmann::json* r : games.entries("rivals", kMaxRivals)) {
        // Tested in this order because at() throws on a non-object or a missing key, which would
        // cost the whole asset instead of one rival.
        if (!r->is_object() || !r->contains("id") || !r->at("id").is_string()) {
            games.warn("a rival without an id is left out.");
            continue;
        }
        c.rivals.push_back(rivalFromJson(AssetReader(*r, "Services", assetPath)));
    }
    return c;
}

const ServicesConfig& ServicesConfig::get() {
    auto& c = cached();
    if (c) return *c;
    // Null for a missing file, a wrong type tag or an exception from fromJson().
    c = Resources::loadAsset<ServicesConfig>(assetPath);
    if (!c) {
        Log::warning(std::string("[Services] No usable ") + assetPath +
                     " asset; ads have no game id and leaderboards no rivals.");
        // Caching the defaults keeps the failed load and its warning from repeating on every call.
        c = std::make_shared<const ServicesConfig>();
    }
    return *c;
}

}  // namespace engine
