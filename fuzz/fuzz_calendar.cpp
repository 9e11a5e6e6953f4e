// Fuzzes the holiday calendar reader: any text gives a list (perhaps empty) without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/adgating/AreaAdMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view msg(reinterpret_cast<const char*>(data), size);
  std::string problem;
  lh::AreaAdMgr::SpecialDayList list = lh::AreaAdMgr::ReadSpecialDays(msg, problem);
  if (!problem.empty() && !list.specialDays.empty()) std::abort();
  // An entry comes from a "{\"holiday\"" in the text: never more entries than those.
  std::size_t marks = 0;
  for (std::size_t at = msg.find("{\"holiday\""); at != std::string_view::npos; at = msg.find("{\"holiday\"", at + 1))
    ++marks;
  if (list.specialDays.size() > marks) std::abort();
  return 0;
}
