// Calendar time: the injectable wall clock, tick/date conversion and the stored-date codec.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Ticks are 100 ns since 0001-01-01 00:00.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable instant.
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowUtc() const = 0;
    // Local time minus UTC at the instant atUtc.
    virtual std::int64_t utcOffset(std::int64_t atUtc) const = 0;
    std::int64_t nowLocal() const;
};

// System time and the process time zone (TZ).
class SystemWallClock : public WallClock {
  public:
    std::int64_t nowUtc() const override;
    std::int64_t utcOffset(std::int64_t atUtc) const override;
};

// Stands still until told otherwise.
class FixedWallClock : public WallClock {
  public:
    explicit FixedWallClock(std::int64_t utcTicks = 0, std::int64_t offsetTicks = 0)
        : utc_(utcTicks), offset_(offsetTicks) {}
    std::int64_t nowUtc() const override { return utc_; }
    std::int64_t utcOffset(std::int64_t) const override { return offset_; }
    void set(std::int64_t utcTicks) { utc_ = utcTicks; }
    void setOffset(std::int64_t offsetTicks) { offset_ = offsetTicks; }
    void step(std::int64_t ticks) { utc_ += ticks; }
    void stepSeconds(std::int64_t seconds) { utc_ += seconds * kTicksPerSecond; }

  private:
    std::int64_t utc_;
    std::int64_t offset_;
};

class Clock {
  public:
    static WallClock& wall();
    // nullptr restores the system clock.
    static void setWall(WallClock* clock);
};

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t ticks = 0;
};

// Fields are taken as given: callers pass a real date.
std::int64_t toTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DateTime fromTicks(std::int64_t ticks);
DateTime localNow();
// 0 = Sunday ... 6 = Saturday.
int dayOfWeek(std::int64_t ticks);

namespace dates {
// Signed decimal text of the instant's UTC ticks with bit 63 set.
std::string encode(std::int64_t localTicks);
// Local ticks; "0" and unreadable text give 0001-01-01 00:00.
std::int64_t decode(std::string_view text);
}  // namespace dates

}  // namespace engine
