#pragma once
// The game's persistent key-value store: ints and strings by key in an SQLite file.
//
// Every write is committed to disk before it returns (a crash right after loses nothing);
// writes that belong together go in one Transaction. A damaged file, or one that is not a
// database, is moved aside on open (with a warning naming both files) and a fresh store is
// made. Failures are logged, never thrown. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class KeyValueStore {
 public:
  /// A store that is not open yet: reads give defaults, writes are dropped with an error.
  KeyValueStore();
  /// Opens (or creates) the store at `path`.
  explicit KeyValueStore(const std::string& path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Opens (or creates) the file. A file that is damaged or not a database is renamed to
  /// "<name>.corrupt-<timestamp>" (never over another file) and replaced by a fresh one. When the
  /// file cannot be written (read-only, in a read-only folder, a damaged one that cannot be moved)
  /// the store keeps its values in memory for this run, starting from the saved ones it can read,
  /// and says so once per folder. False then. A write that later finds the disk full or the file
  /// unwritable moves the store to memory the same way (a transaction in progress is taken back).
  bool Open(const std::string& path);
  /// A fresh store in memory only, on purpose (tools that play battles without touching the
  /// player's saved values): nothing is said about it.
  void OpenInMemory();
  void Close();
  bool isOpen() const;
  /// Whether values reach a file (false when closed or kept in memory only).
  bool persistent() const;
  const std::string& path() const;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every key in the store, in byte order of the keys.
  std::vector<std::string> Keys() const;

  /// Runs `writes`; everything it wrote is committed together when it returns, or nothing is
  /// kept when it throws or a write fails (the error is logged). Transactions may nest: an inner
  /// one that fails takes back only its own writes. Returns whether the writes were kept.
  bool Transaction(const std::function<void()>& writes);

  /// Writes a consistent copy of the store to `destinationPath` (SQLite's online backup), replacing
  /// that file only once the copy is complete. Not inside a transaction.
  bool Backup(const std::string& destinationPath);

  // ---- where the game's own store lives ----
  static constexpr const char* kFileName = "store.sqlite";
  /// The folder given by the program's --data-dir option (empty: not given).
  static void SetDataDirectory(std::string directory);
  /// --data-dir if given, else $<prefix>_DATA_DIR if set, else the user's data folder (SDL's
  /// preference path of the organisation and application the game named, AppSettings::Identity),
  /// with kFileName appended. Empty when no folder can be found.
  static std::string DefaultPath();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
