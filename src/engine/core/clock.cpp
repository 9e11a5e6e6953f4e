#include "engine/core/clock.h"

#include <ctime>

namespace eng {
namespace {
DeviceClock* g_installed = nullptr;
}

DeviceClock& DeviceClock::Current() {
  static SystemClock system;
  return g_installed ? *g_installed : system;
}

void DeviceClock::Install(DeviceClock* clock) { g_installed = clock; }

std::int64_t SystemClock::UnixSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

int SystemClock::UtcOffsetSeconds() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace eng
