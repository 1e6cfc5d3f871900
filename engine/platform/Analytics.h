// Gameplay event recording: the service interface and Analytics, the process-wide service.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int, float, double, std::string, bool, std::int64_t>;
// Kept in the order given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Callers may ignore it: a lost event never stops the game.
enum class AnalyticsResult { Ok, NotReady, Failed };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    AnalyticsResult record(std::string_view name) { return write(name, {}); }
    AnalyticsResult record(std::string_view name, const AnalyticsParams& params) { return write(name, params); }

protected:
    virtual AnalyticsResult write(std::string_view name, const AnalyticsParams& params) = 0;
};

class Analytics {
public:
    // A RecordingAnalytics until the app installs the file-backed one.
    static AnalyticsService& service();
    // nullptr puts back a fresh RecordingAnalytics.
    static void install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace engine
