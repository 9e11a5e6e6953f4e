#pragma once
// A wall-clock date and time without a zone, to the tenth of a microsecond: what the ad-gating rules
// look at (the hour, the day of the week, the calendar date).

#include <cstdint>

namespace lh {

struct LocalDateTime {
  /// Seconds since 1970-01-01 00:00:00 on the same wall clock.
  std::int64_t seconds = 0;
  /// 100-nanosecond ticks within the second, 0 to 9999999.
  std::int32_t ticks = 0;

  static constexpr std::int32_t kTicksPerSecond = 10'000'000;

  static LocalDateTime FromCivil(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                                 std::int32_t ticks = 0);

  int year() const;
  unsigned month() const;
  unsigned day() const;
  int hour() const;
  int minute() const;
  int second() const;
  /// 0 for Sunday to 6 for Saturday.
  int dayOfWeek() const;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace lh
