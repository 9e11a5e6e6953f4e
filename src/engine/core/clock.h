#pragma once
// The device clock and time zone, behind an interface that tests replace.

#include <cstdint>

namespace eng {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  /// Seconds since the Unix epoch, UTC.
  virtual std::int64_t UnixSeconds() const = 0;
  /// Offset of the device's time zone from UTC, in seconds (east positive).
  virtual int UtcOffsetSeconds() const = 0;
  /// Local wall-clock seconds since the epoch (UnixSeconds + offset).
  std::int64_t LocalSeconds() const { return UnixSeconds() + UtcOffsetSeconds(); }

  /// The clock the game reads; the system clock unless a test installed another.
  static DeviceClock& Current();
  /// Installs `clock` (nullptr restores the system clock). The caller keeps ownership.
  static void Install(DeviceClock* clock);
};

class SystemClock final : public DeviceClock {
 public:
  std::int64_t UnixSeconds() const override;
  int UtcOffsetSeconds() const override;
};

/// A clock that stands still until a test moves it.
class FakeClock final : public DeviceClock {
 public:
  explicit FakeClock(std::int64_t unixSeconds = 1704067200, int utcOffset = 8 * 3600)
      : now_(unixSeconds), offset_(utcOffset) {}
  std::int64_t UnixSeconds() const override { return now_; }
  int UtcOffsetSeconds() const override { return offset_; }
  void Set(std::int64_t unixSeconds) { now_ = unixSeconds; }
  void Advance(std::int64_t seconds) { now_ += seconds; }
  void SetOffset(int seconds) { offset_ = seconds; }

 private:
  std::int64_t now_;
  int offset_;
};

}  // namespace eng
