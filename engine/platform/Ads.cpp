/*
 * Keeps one ads service for the whole process, makes a LocalAds on first use, and ticks whichever
 * service is installed.
 */
#include "engine/platform/Ads.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/LocalAds.h"
#include "engine/platform/ServiceQueue.h"
#include "engine/platform/ServicesConfig.h"

namespace engine {
namespace {

std::unique_ptr<AdsService> makeDefault() {
    // Reads a default-built ServicesConfig rather than ServicesConfig::get(), so the fallback does
    // not depend on the configured values.
    return std::make_unique<LocalAds>(LocalAds::Timing::Frames, ServicesConfig{}.adHeadlessFrames);
}

std::unique_ptr<AdsService>& current() {
    static std::unique_ptr<AdsService> s = makeDefault();
    return s;
}

ENGINE_STATIC_RESET([] { current() = makeDefault(); });
ENGINE_SERVICE_PUMP([] { current()->tick(); });

}  // namespace

const AdOverlay& AdsService::overlay() const {
    static const AdOverlay hidden;
    return hidden;
}

AdsService& Ads::service() {
    return *current();
}

void Ads::install(std::unique_ptr<AdsService> service) {
    // The replaced service is destroyed here, so a reference kept from service() is left dangling.
    current() = service ? std::move(service) : makeDefault();
}

void Ads::initialiseFromConfig(AdsInitCallback callback, Handle<Component> owner) {
    const auto& config = ServicesConfig::get();
    current()->initialise(config.adsGameId, config.adsTestMode, std::move(callback), owner);
}

}  // namespace engine
