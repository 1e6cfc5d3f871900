/*
 * Tests the conversion between dates and ticks, the replaceable wall clock, the text form of
 * stored dates and the system clock's zone offset. Most clock tests install a FixedWallClock, so
 * the results do not depend on the machine's time or zone. Clock keeps a pointer to the installed
 * clock, a local of the test, so the fixture resets the statics before and after each test. Only
 * the last test uses the system clock, under a temporary TZ value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

constexpr std::int64_t kHour = 3600 * kTicksPerSecond;
// Ticks count from 1 January of year 1: 738,885 days of 86,400 seconds, at ten million ticks a
// second.
const std::int64_t kNewYear2024 = 638'396'640'000'000'000;

class WallClockTest : public testing::Test {
  protected:
    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
};

TEST_F(WallClockTest, TicksForKnownDates) {
    EXPECT_EQ(toTicks(1, 1, 1), 0);
    EXPECT_EQ(toTicks(1970, 1, 1), kUnixEpochTicks);
    EXPECT_EQ(toTicks(2024, 1, 1), kNewYear2024);
    // The greatest value is the last tick of year 9999, one second less one tick after the start
    // of its final second.
    EXPECT_EQ(toTicks(9999, 12, 31, 23, 59, 59) + kTicksPerSecond - 1, kMaxTicks);
}

TEST_F(WallClockTest, DateFieldsRoundTrip) {
    // Weekdays count from Sunday as 0, as 31 December 2023 shows. The dates also cover the century
    // rule: 1900 has no 29 February, while 2000 has one.
    struct Case {
        int y, mo, d, h, mi, s, weekday;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 1},         {1900, 3, 1, 6, 7, 8, 4}, {2000, 2, 29, 12, 0, 0, 2},
        {2023, 12, 31, 23, 59, 59, 0}, {2024, 1, 1, 0, 0, 0, 1}, {2024, 2, 29, 13, 45, 30, 4},
        {9999, 12, 31, 23, 59, 59, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        std::int64_t t = toTicks(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // Uses the last tick of the second, so the fields must be cut down and never rounded up
        // into the next second.
        DateTime dt = fromTicks(t + kTicksPerSecond - 1);
        EXPECT_EQ(dt.year, c.y);
        EXPECT_EQ(dt.month, c.mo);
        EXPECT_EQ(dt.day, c.d);
        EXPECT_EQ(dt.hour, c.h);
        EXPECT_EQ(dt.minute, c.mi);
        EXPECT_EQ(dt.second, c.s);
        EXPECT_EQ(dt.ticks, t + kTicksPerSecond - 1);
        EXPECT_EQ(dayOfWeek(t), c.weekday);
    }
}

TEST_F(WallClockTest, InjectedClockDrivesLocalTime) {
    // 23:30 UTC with an offset of one hour is 00:30 on the next day, so the date has to roll over
    // along with the hour.
    FixedWallClock fixed(toTicks(2024, 1, 1, 23, 30, 0), kHour);
    Clock::setWall(&fixed);
    EXPECT_EQ(&Clock::wall(), &fixed);
    DateTime now = localNow();
    EXPECT_EQ(now.day, 2);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 30);
    fixed.stepSeconds(90);
    fixed.step(kTicksPerSecond / 2);
    EXPECT_EQ(fixed.nowLocal(), toTicks(2024, 1, 2, 0, 31, 30) + kTicksPerSecond / 2);

    // Null brings the system clock back; it does not leave the program without a clock.
    Clock::setWall(nullptr);
    EXPECT_NE(dynamic_cast<SystemWallClock*>(&Clock::wall()), nullptr);
    Clock::setWall(&fixed);
    resetStatics();
    EXPECT_NE(&Clock::wall(), &fixed);
}

TEST_F(WallClockTest, StoredDateCodec) {
    FixedWallClock fixed(0, 0);
    Clock::setWall(&fixed);
    // The top bit of the 64-bit number marks a UTC count, which makes it negative when read as
    // signed: 638396640000000000 - 2^63 = -8584975396854775808.
    EXPECT_EQ(dates::encode(kNewYear2024), "-8584975396854775808");
    EXPECT_EQ(dates::decode("-8584975396854775808"), kNewYear2024);

    // Stored as UTC, read back in whatever zone is current then.
    fixed.setOffset(2 * kHour);
    // Local 02:00 at an offset of two hours is midnight UTC, so the text is the same as before.
    EXPECT_EQ(dates::encode(kNewYear2024 + 2 * kHour), "-8584975396854775808");
    EXPECT_EQ(dates::decode("-8584975396854775808"), kNewYear2024 + 2 * kHour);
    fixed.setOffset(-5 * kHour);
    EXPECT_EQ(dates::decode("-8584975396854775808"), kNewYear2024 - 5 * kHour);
    // Without the flag the ticks are already local.
    EXPECT_EQ(dates::decode("638396640000000000"), kNewYear2024);
}

TEST_F(WallClockTest, UnreadableStoredDatesAreTheEarliestDate) {
    FixedWallClock fixed(0, kHour);
    Clock::setWall(&fixed);
    struct Case {
        const char* text;
        bool warns;
    } cases[] = {{"0", false}, {"", true}, {"soon", true}, {"12x", true}, {"9223372036854775808", true}};
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(dates::decode(c.text), 0) << c.text;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warns ? 1 : 0) << c.text;
    }
}

// Restores TZ so other tests see the process zone unchanged.
class ZoneOverride {
  public:
    explicit ZoneOverride(const char* zone) {
        // Copied into a string, because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that the new zone takes effect.
        tzset();
    }
    ~ZoneOverride() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    // Without a value when TZ was not set at all. The destructor then unsets it, since an empty TZ
    // is not the same as none.
    std::optional<std::string> saved_;
};

TEST_F(WallClockTest, SystemClockUsesProcessZone) {
    SystemWallClock clock;
    std::int64_t expected = kUnixEpochTicks + static_cast<std::int64_t>(std::time(nullptr)) * kTicksPerSecond;
    // std::time gives whole seconds and the two readings are taken one after the other, so five
    // seconds are allowed. At this size a double is exact to about 128 ticks, far finer than that.
    EXPECT_NEAR(static_cast<double>(clock.nowUtc()), static_cast<double>(expected), 5.0 * kTicksPerSecond);
    {
        // The block ends this override before the next begins, so the second one saves the
        // original zone and not this one.
        ZoneOverride zone("UTC0");
        EXPECT_EQ(clock.utcOffset(kNewYear2024), 0);
    }
    {
        // POSIX zones count west as positive: this one is UTC+3.
        ZoneOverride zone("ZZZ-3");
        EXPECT_EQ(clock.utcOffset(kNewYear2024), 3 * kHour);
    }
}

}  // namespace
}  // namespace engine
