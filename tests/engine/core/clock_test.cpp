// The device clock's instants as testers write them on the command line.
#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace {

// Takes instants from text to UTC seconds plus a zone offset and back, then checks the calendar
// arithmetic and the clocks that report such instants. Local time is UTC plus the offset
// throughout, in seconds and in milliseconds.
TEST(Clock, ReadsInstantsWithTheirZone) {
  struct Case {
    const char* text;
    std::int64_t unix;
    int offset;
    const char* written;
  };
  // Third row: 23:59:59 at -05:30 is 05:29:59 UTC on the next day, 1 March. The last row is one
  // past the largest 32-bit signed second. Output has 'T' and a numeric zone even when the input
  // had a space or 'Z'.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0, 0, "1970-01-01T00:00:00+00:00"},
      {"2025-01-05T10:00:00+08:00", 1736042400, 8 * 3600, "2025-01-05T10:00:00+08:00"},
      {"2024-02-29 23:59:59-05:30", 1709270999, -(5 * 3600 + 1800), "2024-02-29T23:59:59-05:30"},
      {"2038-01-19T03:14:08Z", 2147483648LL, 0, "2038-01-19T03:14:08+00:00"},
  };
  for (const Case& c : cases) {
    auto got = eng::ParseIsoInstant(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->unixSeconds, c.unix) << c.text;
    EXPECT_EQ(got->utcOffsetSeconds, c.offset) << c.text;
    EXPECT_EQ(eng::FormatIsoInstant(*got), c.written);
  }
}

TEST(Clock, RefusesWhatIsNotAnInstant) {
  for (const char* bad :
       {"", "2025-01-05", "2025-01-05T10:00:00", "2025-13-01T00:00:00Z", "2023-02-29T00:00:00Z", "2025-01-05T24:00:00Z",
        "2025-01-05T10:00:00+8", "2025-01-05T10:00:00+08:00x", "2025-01-05T10:00:00+15:00", "２025-01-05T10:00:00Z"})
    EXPECT_FALSE(eng::ParseIsoInstant(bad)) << bad;
}

TEST(Clock, CivilDaysRoundTripAcrossCenturies) {
  // Covers about 2190 years on both sides of day zero; the 997-day stride lands on shifting months
  // and days.
  for (std::int64_t days = -800000; days <= 800000; days += 997) {
    int y;
    unsigned m, d;
    eng::CivilFromDays(days, y, m, d);
    EXPECT_EQ(eng::DaysFromCivil(y, m, d), days);
  }
}

TEST(Clock, StartedClockRunsOnFromItsStart) {
  eng::StartedClock clock(1736042400, 8 * 3600);
  EXPECT_GE(clock.UnixSeconds(), 1736042400);
  // Five seconds of slack, since the clock keeps running between construction and these reads.
  EXPECT_LE(clock.UnixSeconds(), 1736042400 + 5);
  EXPECT_EQ(clock.LocalSeconds() - clock.UnixSeconds(), 8 * 3600);
  const std::int64_t ms = clock.UnixMilliseconds();
  EXPECT_GE(ms, 1736042400000);
  EXPECT_LE(ms, 1736042405000);
  EXPECT_EQ(clock.LocalMilliseconds() - clock.UnixMilliseconds(), 8 * 3600 * 1000);
}

TEST(Clock, MillisecondsAgreeWithSeconds) {
  eng::FakeClock fake(100, -3600);
  // 100 s plus 1999 ms is 101999 ms, which is still second 101: the part second is dropped.
  fake.AdvanceMilliseconds(1999);
  EXPECT_EQ(fake.UnixMilliseconds(), 101999);
  EXPECT_EQ(fake.UnixSeconds(), 101);
  EXPECT_EQ(fake.LocalMilliseconds(), 101999 - 3600000);
  fake.SetMilliseconds(-1);  // just before the epoch: second -1, not 0
  EXPECT_EQ(fake.UnixSeconds(), -1);
  eng::SystemClock system;
  // Seconds are read first, so the later millisecond reading should not fall behind them.
  const std::int64_t s = system.UnixSeconds();
  const std::int64_t ms = system.UnixMilliseconds();
  EXPECT_GE(ms / 1000, s);
  EXPECT_LE(ms / 1000, s + 2);
}

}  // namespace
