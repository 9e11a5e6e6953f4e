/*
 * Screens a web address and hands it to a replaceable opener function. Open asks IsAllowed first,
 * then either logs a warning with the address made printable or calls the current opener and
 * returns its answer. The opener is one function-local static shared by the whole program, with no
 * lock around its replacement.
 */
#include "engine/core/browser.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

bool SdlOpen(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Browser: the system could not open " + url + ": " + SDL_GetError());
  return false;
}

Browser::Opener& CurrentOpener() {
  static Browser::Opener opener = SdlOpen;
  return opener;
}

/// `url` for the log: control characters and bytes of white space written as \xNN.
std::string Printable(std::string_view url) {
  std::string out;
  // Read as unsigned, so bytes of 0x80 and above stay large and are not taken for control
  // characters.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) {
      // Holds a backslash, an x, two hex digits and the terminator.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool Browser::IsAllowed(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // Refusing the bare scheme also guarantees that the host's first character, read below, exists.
  if (url.size() <= kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // control characters and spaces
  // A host must follow the scheme.
  const char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool Browser::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("Browser: refused to open '" + Printable(url) + "': only https addresses are opened");
    return false;
  }
  Log::Info("Browser: opening " + std::string(url));
  return CurrentOpener()(std::string(url));
}

Browser::Opener Browser::SetOpener(Opener opener) {
  // The moved-from opener is assigned again at once, so Open does not find it empty.
  Opener previous = std::move(CurrentOpener());
  CurrentOpener() = opener ? std::move(opener) : Opener(SdlOpen);
  return previous;
}

}  // namespace eng
