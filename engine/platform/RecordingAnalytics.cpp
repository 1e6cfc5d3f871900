#include "engine/platform/RecordingAnalytics.h"

#include <algorithm>

namespace engine {

AnalyticsResult RecordingAnalytics::write(std::string_view name, const AnalyticsParams& params) {
    events_.push_back(Event{std::string(name), params});
    return result_;
}

int RecordingAnalytics::count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; }));
}

const RecordingAnalytics::Event* RecordingAnalytics::last(std::string_view name) const {
    auto it = std::find_if(events_.rbegin(), events_.rend(), [&](const Event& e) { return e.name == name; });
    return it == events_.rend() ? nullptr : &*it;
}

}  // namespace engine
