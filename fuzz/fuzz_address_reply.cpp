// Fuzzes the reader of the IP-location service's reply (what any server on the way can send):
// it never throws or crashes, and a reply it refuses leaves the defaults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/adgating/AreaAdMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  lh::AreaAdMgr::AddressResponseBody reply;
  std::string problem;
  const bool read = lh::AreaAdMgr::ReadAddressReply(body, reply, problem);
  if (read != problem.empty()) std::abort();
  if (!read && (!reply.data.city.empty() || reply.code != 0)) std::abort();
  return 0;
}
