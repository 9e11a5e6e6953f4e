#pragma once
// Resource paths ("Prefabs/Hero/HeroCard_天海", "Sprites/Card/...") and the asset root they are
// confined to. A path with "..", an absolute path or a NUL byte is refused with a logged error.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
 public:
  /// The folder holding the installed assets (data/, art/, skeletons/, audio/).
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  /// Finds the asset root: $<prefix>_ASSETS, then "assets" beside the executable (a build
  /// folder), then "../share/<installFolder>" from the executable's folder (an installed game in
  /// PREFIX/bin, or /usr/games for the Debian package), then "assets" in the working folder; the
  /// prefix and the folder are the game's (AppSettings::Identity). Logs an error naming every
  /// place looked at when none of them is a folder.
  static std::filesystem::path LocateRoot(const char* argv0);

  /// Whether `path` stays inside the asset root: relative, no "..", no NUL, no backslash.
  static bool IsSafePath(std::string_view path);
  /// `path` under the root, or nothing (with a logged error naming the path) if it is unsafe.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);
  /// Reads a whole file under the root; nothing (with a logged error naming the path and the
  /// reason) if unsafe, unreadable, not a regular file or larger than `maxBytes`.
  static std::optional<std::string> ReadText(std::string_view path, std::size_t maxBytes = std::size_t{64} << 20);
  /// The first `headBytes` of a file under the root and the file's size, with the checks and the
  /// logged errors of ReadText.
  struct Head {
    std::string bytes;
    std::size_t fileSize = 0;
  };
  static std::optional<Head> ReadHead(std::string_view path, std::size_t headBytes, std::size_t maxBytes);
};

}  // namespace eng
