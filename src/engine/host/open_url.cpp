/*
 * Checks that an address is plain https and hands it to SDL to open, or only logs it in a headless
 * run.
 */
#include "engine/host/open_url.h"

#include <SDL.h>

#include "engine/core/app_settings.h"
#include "engine/core/log.h"

namespace eng {

bool IsSafeHttpsUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  // Unsigned, so bytes from 0x80 up are not taken for negative values below 0x21.
  for (unsigned char c : url) {
    if (c < 0x21 || c == 0x7f) return false;  // control characters and spaces
    switch (c) {
      case '"':
      case '\'':
      case '<':
      case '>':
      case '\\':
      case '`':
      case '{':
      case '}':
      case '|':
      case '^':
        return false;
      default:
        break;
    }
  }
  std::string_view rest = url.substr(kScheme.size());
  // The part up to the first slash, question mark or hash: "host:8443/help" gives "host:8443".
  // With none of them, npos takes the whole rest.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // A host is needed; "user@" in front of it is a way to dress one address up as another.
  return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

bool OpenHttpsUrl(std::string_view url, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!IsSafeHttpsUrl(url)) return fail("not a plain https address");
  // SDL needs a terminated string, which a view does not promise.
  std::string address(url);
  if (AppSettings::Headless()) {
    Log::Info("Headless run: not opening " + address);
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) return fail(SDL_GetError());
  return true;
}

}  // namespace eng
