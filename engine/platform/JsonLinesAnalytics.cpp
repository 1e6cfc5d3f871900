#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

std::int64_t unixMsNow() { return (Clock::wall().nowUtc() - kUnixEpochTicks) / (kTicksPerSecond / 1000); }

// Bad UTF-8 in a name must not lose the event, so it is replaced rather than rejected.
void appendString(std::string& out, std::string_view text) {
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Number>
void appendNumber(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void appendValue(std::string& out, const AnalyticsValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                appendString(out, v);
            else if constexpr (std::is_same_v<V, bool>)
                out += v ? "true" : "false";
            else
                appendNumber(out, v);
        },
        value);
}

// True when the file's last byte is not a line end.
bool endsMidLine(int fd, off_t size) {
    if (size <= 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

std::string errnoText() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics() = default;

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

std::string JsonLinesAnalytics::formatLine(std::int64_t unixMs, std::string_view name,
                                           const AnalyticsParams& params) {
    std::string line = "{\"t\":";
    appendNumber(line, unixMs);
    line += ",\"event\":";
    appendString(line, name);
    line += ",\"params\":{";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0) line += ',';
        appendString(line, params[i].first);
        line += ':';
        appendValue(line, params[i].second);
    }
    line += "}}";
    return line;
}

AnalyticsResult JsonLinesAnalytics::write(std::string_view name, const AnalyticsParams& params) {
    if (!ensureOpen()) return AnalyticsResult::Failed;
    std::string line = formatLine(unixMsNow(), name, params) + '\n';
    // A line cut short (by a killed process or a full disk) is ended first, so this event stays its own.
    if (torn_) line.insert(line.begin(), '\n');
    // O_APPEND keeps each line whole even if another instance writes the same file.
    std::string_view left = line;
    while (!left.empty()) {
        ssize_t n = ::write(fd_, left.data(), left.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reportOnce(n < 0 ? errnoText() : "nothing was written");
            return AnalyticsResult::Failed;
        }
        left.remove_prefix(static_cast<std::size_t>(n));
        // Part of the line may be all that reached the file.
        torn_ = line[line.size() - left.size() - 1] != '\n';
    }
    return AnalyticsResult::Ok;
}

bool JsonLinesAnalytics::ensureOpen() {
    if (fd_ >= 0) return true;
    if (refused_) return false;
    if (file_.empty()) file_ = DataPaths::dataDir() / defaultFileName;
    // Readable for the check of its last byte; non-blocking and never through a link, so a pipe or a
    // device put in its place cannot stall the frame loop. Anything but a regular file is refused.
    int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        refused_ = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        reportOnce(errno == ELOOP ? std::string("it is a symbolic link") : errnoText());
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refused_ = true;
        reportOnce("it is not a regular file");
        return false;
    }
    fd_ = fd;
    torn_ = endsMidLine(fd_, st.st_size);
    return true;
}
void JsonLinesAnalytics::reportOnce(const std::string& reason) {
    if (reported_) return;
    reported_ = true;
    Log::warning("[Analytics] Cannot write " + file_.string() + ": " + reason + ". Events will not be recorded.");
}

}  // namespace engine
