#pragma once
// Opening a web page in the player's browser: https addresses only, through SDL (no shell).

#include <string>
#include <string_view>

namespace eng {

/// Whether `url` is an https address with a host and nothing that a browser or a launcher could
/// read as something else (control characters, spaces, quotes, angle brackets, backslashes).
bool IsSafeHttpsUrl(std::string_view url);

/// Opens `url` in the browser. False, with the reason in `error`, when the address is refused
/// or the system cannot open it. Headless runs open nothing and only log the address.
bool OpenHttpsUrl(std::string_view url, std::string* error = nullptr);

}  // namespace eng
