// Analytics test double: keeps every recorded event in memory and answers with a scripted result.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };

    // Every call is kept, whatever result is scripted.
    const std::vector<Event>& events() const { return events_; }
    int count(std::string_view name) const;
    // Latest event with this name, or nullptr.
    const Event* last(std::string_view name) const;
    void clear() { events_.clear(); }

    void setResult(AnalyticsResult result) { result_ = result; }

protected:
    AnalyticsResult write(std::string_view name, const AnalyticsParams& params) override;

private:
    std::vector<Event> events_;
    AnalyticsResult result_ = AnalyticsResult::Ok;
};

}  // namespace engine
