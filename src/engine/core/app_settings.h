#pragma once
// Settings the program fixes at start-up (who it is, its command line) and that engine modules
// read. Set them before any world, window or store exists; they are only read afterwards.

#include <cstdlib>
#include <string>

namespace eng {

/// Who the program is, as the game names itself.
struct AppIdentity {
  /// The window title.
  std::string title;
  /// The save folder: SDL's preference path of organisation/application. Players' progress lives
  /// there, so a game never changes these once it shipped. Empty: no save folder (the store keeps
  /// its values in memory unless a data folder is given).
  std::string organisation, application;
  /// Environment variables <prefix>_DATA_DIR and <prefix>_ASSETS move the save and asset folders
  /// (empty: none are read).
  std::string environmentPrefix;
  /// An installed game's assets are in PREFIX/share/<installFolder> (empty: not looked for).
  std::string installFolder;
  /// The window's icon: a picture under the asset root (empty: none).
  std::string icon;
};

class AppSettings {
 public:
  static const AppIdentity& Identity() { return IdentityRef(); }
  static void SetIdentity(AppIdentity identity) { IdentityRef() = std::move(identity); }
  /// The value of the environment variable <prefix>_`name`, or nullptr (unset, or no prefix).
  static const char* Environment(const std::string& name);

  /// Folder for the key-value store given with --data-dir; empty: the user's data folder.
  static const std::string& DataDir() { return DataDirRef(); }
  static void SetDataDir(std::string dir) { DataDirRef() = std::move(dir); }
  /// Whether the program runs without a window (dummy video and audio drivers, fixed delta time).
  static bool Headless() { return HeadlessRef(); }
  static void SetHeadless(bool on) { HeadlessRef() = on; }

 private:
  static AppIdentity& IdentityRef() {
    static AppIdentity identity;
    return identity;
  }
  static std::string& DataDirRef() {
    static std::string dir;
    return dir;
  }
  static bool& HeadlessRef() {
    static bool headless = false;
    return headless;
  }
};

inline const char* AppSettings::Environment(const std::string& name) {
  const std::string& prefix = Identity().environmentPrefix;
  return prefix.empty() ? nullptr : std::getenv((prefix + "_" + name).c_str());
}

}  // namespace eng
