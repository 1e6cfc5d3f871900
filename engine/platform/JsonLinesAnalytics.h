// Analytics stand-in that appends one JSON object per event to a file in the user data folder:
// {"t":<unix ms>,"event":"name","params":{...}}. Each line reaches the file before record returns;
// only a regular file is written, never through a link, and never with a blocking write.
// The time comes from the engine's wall clock, so a fixed clock gives fixed lines.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* defaultFileName = "analytics.jsonl";

    // DataPaths::dataDir()/analytics.jsonl, looked up at the first event.
    JsonLinesAnalytics();
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    // Without the trailing newline. Floats use the shortest text that reads back the same value;
    // NaN and infinities become null, since JSON has no spelling for them.
    static std::string formatLine(std::int64_t unixMs, std::string_view name, const AnalyticsParams& params);

protected:
    AnalyticsResult write(std::string_view name, const AnalyticsParams& params) override;

private:
    bool ensureOpen();
    void reportOnce(const std::string& reason);

    std::filesystem::path file_;
    int fd_ = -1;
    bool reported_ = false;
    // Not a regular file: it is not tried again this session.
    bool refused_ = false;
    // The file does not end with a line end.
    bool torn_ = false;
};

}  // namespace engine
