/*
 * Keeps one analytics service for the process, a RecordingAnalytics made on first use until
 * install replaces it.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/RecordingAnalytics.h"

namespace engine {
namespace {

std::unique_ptr<AnalyticsService>& current() {
    static std::unique_ptr<AnalyticsService> s = std::make_unique<RecordingAnalytics>();
    return s;
}

ENGINE_STATIC_RESET([] { current() = std::make_unique<RecordingAnalytics>(); });

}  // namespace

AnalyticsService& Analytics::service() { return *current(); }

void Analytics::install(std::unique_ptr<AnalyticsService> service) {
    // The old service dies here, so call service() again instead of keeping its reference.
    current() = service ? std::move(service) : std::make_unique<RecordingAnalytics>();
}

}  // namespace engine
