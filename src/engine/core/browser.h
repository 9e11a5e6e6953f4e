#pragma once
// Opening a web address in the player's browser, through SDL_OpenURL (no shell is ever run).
//
// Only https addresses are opened: "https://" (any case) followed by a host, with no control
// character and no white space anywhere. Anything else is refused with a warning naming the
// address (control characters shown escaped) and nothing is opened.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Browser {
 public:
  /// Whether `url` is an address Open() would pass on.
  static bool IsAllowed(std::string_view url);
  /// Opens `url` (see above); returns whether it was handed to the system.
  static bool Open(std::string_view url);

  /// What hands an allowed address to the system (SDL_OpenURL unless replaced; tests record the
  /// calls, headless runs only log them). Returns whether the system took it. An empty function
  /// restores SDL_OpenURL. Returns the opener it replaces.
  using Opener = std::function<bool(const std::string& url)>;
  static Opener SetOpener(Opener opener);
};

}  // namespace eng
