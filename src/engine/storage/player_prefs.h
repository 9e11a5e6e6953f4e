#pragma once
// The game's store of settings and progress (coins, stamina, sign-in days, level), one per
// process, opened on first use at KeyValueStore::DefaultPath().

#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

namespace eng {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  /// Writes that belong together (coins spent and stamina bought): all kept or none.
  static bool Transaction(const std::function<void()>& writes) { return Store().Transaction(writes); }
  /// Every write is on disk when it returns; kept for code that asks for it.
  static void Save() {}

  /// The process-wide store, opened on first use.
  static KeyValueStore& Store();
  /// Uses the file at `path` from now on (tests, tools); an empty path goes back to the default.
  static void UseFile(std::string path);
  /// The --data-dir option: the folder of the store from now on.
  static void SetDataDirectory(std::string directory);
  /// Values in memory only from now on, never the player's file (the balance simulator's battles).
  static void UseMemoryOnly();
  /// Closes the store; the next use opens it again.
  static void Reset();
};

}  // namespace eng
