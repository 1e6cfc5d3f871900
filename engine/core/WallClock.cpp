/*
 * Converts between ticks, calendar fields and stored text, and supplies the current time through a
 * replaceable clock. Ticks become a day number plus a time of day, and two inverse functions turn
 * day numbers into dates and back. Stored dates are UTC, so encode and decode ask the current
 * clock for its offset, and the result depends on which clock is installed.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;
constexpr std::uint64_t kUtcFlag = 1ull << 63;
// The ticks take bits 0 to 61, enough for kMaxTicks. Bit 62 is ignored on reading.
constexpr std::uint64_t kTickBits = (1ull << 62) - 1;

struct WallSlot {
    SystemWallClock system;
    WallClock* current = &system;
};

WallSlot& slot() {
    static WallSlot s;
    return s;
}

ENGINE_STATIC_RESET([] { slot().current = &slot().system; });

// Rounds down where plain division rounds towards zero: floorDiv(-1, 86400) is -1, not 0. Times
// before an epoch therefore land on the earlier day or second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Proleptic Gregorian day numbers relative to 1970-01-01.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // era 4, year 369 of the era, day 306 of the year: 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    std::int64_t era = floorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, DateTime& out) {
    z += 719468;
    std::int64_t era = floorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year. For day 0,
    // doe is 135080 and (135080 - 92 + 3) / 365 is 369.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the previous March-based year, so the 1 is added back.
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
}

std::int64_t clampTicks(std::int64_t t) {
    return std::clamp<std::int64_t>(t, 0, kMaxTicks);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars does not accept a plus sign. A lone "+" stays and fails to parse.
    if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
    return s;
}

}  // namespace

std::int64_t WallClock::nowLocal() const {
    // Read once, so the time and its offset belong to the same instant.
    std::int64_t utc = nowUtc();
    return utc + utcOffset(utc);
}

std::int64_t SystemWallClock::nowUtc() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(since).count();
}

std::int64_t SystemWallClock::utcOffset(std::int64_t atUtc) const {
    std::time_t t = static_cast<std::time_t>(floorDiv(atUtc - kUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    // If the system cannot convert the time, local time is taken to equal UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

WallClock& Clock::wall() {
    return *slot().current;
}
void Clock::setWall(WallClock* clock) {
    // The clock is not owned and must stay alive while installed.
    slot().current = clock ? clock : &slot().system;
}

std::int64_t toTicks(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t days = daysFromCivil(year, month, day) + kEpochDays;
    // The LL factors keep the sum in 64 bits.
    return days * kTicksPerDay + ((hour * 60LL + minute) * 60LL + second) * kTicksPerSecond;
}

DateTime fromTicks(std::int64_t ticks) {
    DateTime out;
    // Keeps the fraction of a second, which the fields below drop.
    out.ticks = ticks;
    std::int64_t days = floorDiv(ticks, kTicksPerDay);
    std::int64_t secs = (ticks - days * kTicksPerDay) / kTicksPerSecond;
    civilFromDays(days - kEpochDays, out);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    return out;
}

DateTime localNow() {
    return fromTicks(Clock::wall().nowLocal());
}

int dayOfWeek(std::int64_t ticks) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((floorDiv(ticks, kTicksPerDay) % 7 + 8) % 7);
}

namespace dates {

std::string encode(std::int64_t localTicks) {
    const WallClock& clock = Clock::wall();
    // The offset belongs to the UTC instant; a second look settles dates next to a zone change.
    std::int64_t offset = clock.utcOffset(localTicks);
    std::int64_t utc = localTicks - offset;
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. For local 01:30 the first look gives +2
    // h and so 23:30 UTC; there the offset is +1 h, which gives the right 00:30 UTC.
    std::int64_t again = clock.utcOffset(utc);
    if (again != offset) utc = localTicks - again;
    // With bit 63 set the signed value is negative, so the text starts with a minus sign; tick 0
    // gives -9223372036854775808, 20 characters.
    auto bits = static_cast<std::int64_t>(static_cast<std::uint64_t>(clampTicks(utc)) | kUtcFlag);
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, bits);
    return std::string(buf, res.ptr);
}

std::int64_t decode(std::string_view text) {
    std::string_view s = trimmed(text);
    std::int64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    auto bits = static_cast<std::uint64_t>(v);
    // The whole text must be one number: empty input, overflow, trailing characters or ticks past
    // the last instant all end in the warning and 0.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() ||
        static_cast<std::int64_t>(bits & kTickBits) > kMaxTicks) {
        Log::warning("Stored date \"" + std::string(text) + "\" is unreadable; using 0001-01-01");
        return 0;
    }
    auto ticks = static_cast<std::int64_t>(bits & kTickBits);
    // Without the flag the ticks are already local and get no offset.
    if (!(bits & kUtcFlag)) return ticks;
    // The offset can push a date near either end out of range, hence the clamp.
    return clampTicks(ticks + Clock::wall().utcOffset(ticks));
}

}  // namespace dates
}  // namespace engine
