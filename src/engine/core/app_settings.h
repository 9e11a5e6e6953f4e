#pragma once
// Settings the program fixes at start-up from its command line and that engine modules read.

#include <string>

namespace eng {

class AppSettings {
 public:
  /// Folder for the key-value store given with --data-dir; empty: the user's data folder.
  static const std::string& DataDir() { return DataDirRef(); }
  static void SetDataDir(std::string dir) { DataDirRef() = std::move(dir); }
  /// Whether the program runs without a window (dummy video and audio drivers, fixed delta time).
  static bool Headless() { return HeadlessRef(); }
  static void SetHeadless(bool on) { HeadlessRef() = on; }

 private:
  static std::string& DataDirRef() {
    static std::string dir;
    return dir;
  }
  static bool& HeadlessRef() {
    static bool headless = false;
    return headless;
  }
};

}  // namespace eng
