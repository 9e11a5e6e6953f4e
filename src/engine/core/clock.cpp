/*
 * Supplies the time from a replaceable clock and converts between instants, calendar dates and ISO
 * text. Callers reach the clock through Current, which prefers the installed one over a static
 * system clock. Parsing turns the date into a day count, adds the time of day and subtracts the
 * zone offset; formatting runs the same steps backwards. The two civil-date functions are each
 * other's inverse and carry both directions.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
DeviceClock* g_installed = nullptr;
}

DeviceClock& DeviceClock::Current() {
  static SystemClock system;
  return g_installed ? *g_installed : system;
}

// Only the pointer is stored, so the clock must stay alive until another one, or nullptr, is
// installed.
void DeviceClock::Install(DeviceClock* clock) { g_installed = clock; }

std::int64_t SystemClock::UnixSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t SystemClock::UnixMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The offset is the one in force now, so it changes with daylight saving time.
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace eng

namespace eng {

StartedClock::StartedClock(std::int64_t startUnixSeconds, int utcOffset)
    : startMs_(startUnixSeconds * 1000), systemAtStartMs_(SystemClock{}.UnixMilliseconds()), offset_(utcOffset) {}

std::int64_t StartedClock::UnixMilliseconds() const {
  // Adds the system time elapsed since construction to the chosen start, so a change of the system
  // clock shifts this clock too.
  return startMs_ + (SystemClock{}.UnixMilliseconds() - systemAtStartMs_);
}

std::int64_t StartedClock::UnixSeconds() const {
  const std::int64_t ms = UnixMilliseconds();
  // Rounds down, since plain division would round towards zero: -1 ms gives (-1 - 999) / 1000 =
  // -1, not 0.
  return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

// Howard Hinnant's civil-date algorithms.
std::int64_t DaysFromCivil(int year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the year's end; January and February
  // belong to the year before.
  std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  // Day of the March-based year: 1 January has mp = 10, so (1530 + 2) / 5 + 1 - 1 = 306.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  // Takes out the leap days before dividing by 365: doe 135080 gives (135080 - 92 + 3 - 0) / 365 =
  // 369.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

namespace {

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view s, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysIn(int year, int month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<ClockInstant> ParseIsoInstant(std::string_view s) {
  int y, mo, d, h, mi, sec;
  // Digits checks its own bounds, but the separators are indexed directly, so the length test must
  // come before them.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
    return std::nullopt;
  // The month is tested before DaysIn uses it as a table index. A leap second, written as 60, is
  // refused.
  if (mo < 1 || mo > 12 || d < 1 || static_cast<unsigned>(d) > DaysIn(y, mo) || h > 23 || mi > 59 || sec > 59)
    return std::nullopt;
  // With nothing after the seconds this is empty and is refused below: a time without a zone is
  // not accepted.
  std::string_view zone = s.substr(19);
  int offset = 0;
  if (zone == "Z") {
    offset = 0;
  } else {
    int zh, zm;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, zh) || zone[3] != ':' ||
        !Digits(zone, 4, 2, zm) || zh > 14 || zm > 59)
      return std::nullopt;
    // The sign covers hours and minutes alike: "-05:30" gives -(18000 + 1800) = -19800.
    offset = (zh * 3600 + zm * 60) * (zone[0] == '-' ? -1 : 1);
  }
  const std::int64_t local = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                             std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + sec;
  return ClockInstant{local - offset, offset};
}

std::string FormatIsoInstant(ClockInstant instant) {
  const std::int64_t local = instant.unixSeconds + instant.utcOffsetSeconds;
  std::int64_t days = local / 86400;
  std::int64_t rest = local % 86400;
  // Division rounds towards zero, so times before 1970 borrow a day: local -1 becomes day -1,
  // second 86399, which is 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int y;
  unsigned mo, d;
  CivilFromDays(days, y, mo, d);
  const int off = instant.utcOffsetSeconds;
  const int aoff = off < 0 ? -off : off;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", y, mo, d, static_cast<int>(rest / 3600),
                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60), off < 0 ? '-' : '+', aoff / 3600,
                aoff / 60 % 60);
  return buf;
}

}  // namespace eng
