/*
 * Converts between calendar fields and a count of seconds since 1970, working each field out
 * afresh from that count; ticks are stored as given and never carried into the seconds.
 */
#include "game/adgating/LocalDateTime.h"

#include "engine/core/clock.h"

namespace lh {
namespace {

// Rounds down where plain division rounds toward zero, so times before 1970 keep their day: second
// -1 gives day -1 and second 86399 of it, 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

struct Civil {
  int year;
  unsigned month, day;
};

Civil CivilOf(std::int64_t seconds) {
  Civil c{};
  eng::CivilFromDays(FloorDiv(seconds, 86400), c.year, c.month, c.day);
  return c;
}

std::int64_t SecondOfDay(std::int64_t seconds) { return seconds - FloorDiv(seconds, 86400) * 86400; }

}  // namespace

LocalDateTime LocalDateTime::FromCivil(int year, unsigned month, unsigned day, int hour, int minute, int second,
                                       std::int32_t ticks) {
  return {eng::DaysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second,
          ticks};
}

int LocalDateTime::year() const { return CivilOf(seconds).year; }
unsigned LocalDateTime::month() const { return CivilOf(seconds).month; }
unsigned LocalDateTime::day() const { return CivilOf(seconds).day; }
int LocalDateTime::hour() const { return static_cast<int>(SecondOfDay(seconds) / 3600); }
int LocalDateTime::minute() const { return static_cast<int>(SecondOfDay(seconds) / 60 % 60); }
int LocalDateTime::second() const { return static_cast<int>(SecondOfDay(seconds) % 60); }
// 1970-01-01 was a Thursday.
int LocalDateTime::dayOfWeek() const {
  // Day 0 gives 4, Thursday; day -5 gives -1, which the floored remainder turns into 6, Saturday.
  const std::int64_t d = FloorDiv(seconds, 86400) + 4;
  return static_cast<int>(d - FloorDiv(d, 7) * 7);
}

}  // namespace lh
