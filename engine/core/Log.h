// The game's log: console lines with the caller's own bracketed tags, plus sinks tests can read.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines (per contact, per frame) reach the console only when verbose; sinks see every line.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // Console output can be silenced (benchmarks); sinks still see every line.
    static void setConsoleEnabled(bool on);
    static bool consoleEnabled();
    static void setVerbose(bool on);
    static bool verbose();
    // Whether a debug line would reach anyone, so a caller can skip building it.
    static bool debugWanted();

    using SinkId = int;
    static SinkId addSink(std::function<void(const LogRecord&)> sink);
    static void removeSink(SinkId id);
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    std::vector<std::string> messages(LogLevel level) const;
    bool has(LogLevel level, std::string_view message) const;      // exact message
    bool contains(LogLevel level, std::string_view part) const;    // substring
    int count(LogLevel level) const;
    void clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
    Log::SinkId sink_;
};

}  // namespace engine
