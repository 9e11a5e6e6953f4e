#pragma once
// The device clock and time zone, behind an interface that tests replace.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  /// Seconds since the Unix epoch, UTC.
  virtual std::int64_t UnixSeconds() const = 0;
  /// Whole milliseconds since the Unix epoch, UTC (clocks without finer ticks give whole seconds).
  virtual std::int64_t UnixMilliseconds() const { return UnixSeconds() * 1000; }
  /// Offset of the device's time zone from UTC, in seconds (east positive).
  virtual int UtcOffsetSeconds() const = 0;
  /// Local wall-clock seconds since the epoch (UnixSeconds + offset).
  std::int64_t LocalSeconds() const { return UnixSeconds() + UtcOffsetSeconds(); }
  /// Local wall-clock milliseconds since the epoch.
  std::int64_t LocalMilliseconds() const { return UnixMilliseconds() + std::int64_t{UtcOffsetSeconds()} * 1000; }

  /// The clock the game reads; the system clock unless a test installed another.
  static DeviceClock& Current();
  /// Installs `clock` (nullptr restores the system clock). The caller keeps ownership.
  static void Install(DeviceClock* clock);
};

class SystemClock final : public DeviceClock {
 public:
  std::int64_t UnixSeconds() const override;
  std::int64_t UnixMilliseconds() const override;
  int UtcOffsetSeconds() const override;
};

/// A clock that stands still until a test moves it (to the millisecond).
class FakeClock final : public DeviceClock {
 public:
  explicit FakeClock(std::int64_t unixSeconds = 1704067200, int utcOffset = 8 * 3600)
      : nowMs_(unixSeconds * 1000), offset_(utcOffset) {}
  std::int64_t UnixSeconds() const override { return nowMs_ >= 0 ? nowMs_ / 1000 : (nowMs_ - 999) / 1000; }
  std::int64_t UnixMilliseconds() const override { return nowMs_; }
  int UtcOffsetSeconds() const override { return offset_; }
  void Set(std::int64_t unixSeconds) { nowMs_ = unixSeconds * 1000; }
  void SetMilliseconds(std::int64_t unixMilliseconds) { nowMs_ = unixMilliseconds; }
  void Advance(std::int64_t seconds) { nowMs_ += seconds * 1000; }
  void AdvanceMilliseconds(std::int64_t milliseconds) { nowMs_ += milliseconds; }
  void SetOffset(int seconds) { offset_ = seconds; }

 private:
  std::int64_t nowMs_;
  int offset_;
};

/// A clock that starts at a given instant and then runs on with the system clock, in a fixed time zone
/// (testers start the game "on" a chosen day with it).
class StartedClock final : public DeviceClock {
 public:
  StartedClock(std::int64_t startUnixSeconds, int utcOffset);
  std::int64_t UnixSeconds() const override;
  std::int64_t UnixMilliseconds() const override;
  int UtcOffsetSeconds() const override { return offset_; }

 private:
  std::int64_t startMs_;
  std::int64_t systemAtStartMs_;
  int offset_;
};

/// An instant with the time zone it was written in.
struct ClockInstant {
  std::int64_t unixSeconds = 0;
  int utcOffsetSeconds = 0;
};

/// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z", "+HH:MM" or "-HH:MM" (a space may stand for the "T");
/// anything else, or a field out of range, gives nothing.
std::optional<ClockInstant> ParseIsoInstant(std::string_view text);
/// Writes "YYYY-MM-DDTHH:MM:SS+HH:MM" in the instant's own zone.
std::string FormatIsoInstant(ClockInstant instant);

/// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, unsigned month, unsigned day);
void CivilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day);

}  // namespace eng
