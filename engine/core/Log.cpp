/*
 * Filters log lines for the console and hands them on to registered sinks. The four level helpers
 * go through write, which prints by way of spdlog if the console and verbose switches allow and
 * then gives the sinks a record whatever those switches say. Switches, sinks and logger share one
 * state object, used without locks, so calls must come from one thread at a time. LogCapture is a
 * sink tied to an object's lifetime, with queries over what it has stored.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    bool console = true;
    bool verbose = false;
    int nextSink = 1;
    std::vector<std::pair<int, std::function<void(const LogRecord&)>>> sinks;
    std::shared_ptr<spdlog::logger> logger;
};

// Built on first use, so code running during static initialisation can already log.
LogState& state() {
    static LogState s;
    return s;
}

// Created once and kept, because spdlog throws if a second logger is registered under the same
// name.
spdlog::logger& consoleLogger() {
    auto& s = state();
    if (!s.logger) {
        s.logger = spdlog::stderr_color_st("zorvik");
        // Messages pass through verbatim: the console adds only a level prefix.
        s.logger->set_pattern("%^%l%$ %v");
        // spdlog's default level is info, which would drop debug lines here; the verbose filter is
        // in write.
        s.logger->set_level(spdlog::level::debug);
    }
    return *s.logger;
}

}  // namespace

void Log::debug(std::string_view message) { write(LogLevel::Debug, message); }
void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.console && (level != LogLevel::Debug || s.verbose)) {
        auto lvl = level == LogLevel::Debug     ? spdlog::level::debug
                   : level == LogLevel::Info    ? spdlog::level::info
                   : level == LogLevel::Warning ? spdlog::level::warn
                                                : spdlog::level::err;
        // The message is an argument and not the format string, so braces in it print as they are.
        consoleLogger().log(lvl, "{}", message);
    }
    if (s.sinks.empty()) return;
    LogRecord record{level, std::string(message)};
    auto sinks = s.sinks;  // a sink may remove itself while we write
    // Changes a sink makes to the list count from the next line on: one added now misses this
    // record, one removed now still gets it.
    for (auto& [id, sink] : sinks) sink(record);
}

void Log::setConsoleEnabled(bool on) { state().console = on; }
bool Log::consoleEnabled() { return state().console; }
void Log::setVerbose(bool on) { state().verbose = on; }
bool Log::verbose() { return state().verbose; }

// One sink is enough to make this true, even with the console off.
bool Log::debugWanted() {
    const auto& s = state();
    return (s.console && s.verbose) || !s.sinks.empty();
}

Log::SinkId Log::addSink(std::function<void(const LogRecord&)> sink) {
    auto& s = state();
    // Ids only count up, so a removed sink's id does not come to mean a later one.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(SinkId id) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& p) { return p.first == id; }),
                sinks.end());
}

LogCapture::LogCapture() {
    // The sink holds this, which is why the class cannot be copied and why the destructor
    // unregisters it before records_ goes away.
    sink_ = Log::addSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& r : records_)
        if (r.level == level) out.push_back(r.message);
    return out;
}

bool LogCapture::has(LogLevel level, std::string_view message) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](auto& r) { return r.level == level && r.message == message; });
}

bool LogCapture::contains(LogLevel level, std::string_view part) const {
    return std::any_of(records_.begin(), records_.end(), [&](auto& r) {
        return r.level == level && r.message.find(part) != std::string::npos;
    });
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](auto& r) { return r.level == level; }));
}

}  // namespace engine
