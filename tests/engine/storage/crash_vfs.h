#pragma once
// A file layer for SQLite that loses power on request. It passes everything to the system's own
// layer and remembers, per file, each write since that file's last sync. At the chosen sync the
// machine "stops": that sync never completes, each unsynced write is dropped, kept or garbled
// (chosen at random from a seed), and from then on every file operation fails as on a dead disk.
// The store is then closed, the layer reset, and the files opened again as after a restart.
//
// It also makes a small disk: writes that grow the files past a budget fail as a full disk does.
// While alive it is SQLite's default file layer, so the store uses it without knowing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace test {

class CrashVfs {
 public:
  /// What became of the unsynced writes at a crash.
  struct Fates {
    int dropped = 0, kept = 0, garbled = 0;
  };

  CrashVfs();
  ~CrashVfs();
  CrashVfs(const CrashVfs&) = delete;
  CrashVfs& operator=(const CrashVfs&) = delete;

  /// The `n`-th sync from now (1: the next) is where power is lost; 0: never.
  void CrashAtSync(int n, std::uint64_t seed);
  /// Writes may grow the files by `bytes` more; beyond that they fail with a full disk. -1: no limit.
  void SetSpaceLeft(std::int64_t bytes);
  /// Back to a working disk: no crash armed, none in effect, the unsynced writes forgotten.
  void Reset();

  /// Syncs completed since the last Reset or CrashAtSync.
  int syncs() const { return syncs_; }
  bool crashed() const { return crashed_; }
  const Fates& fates() const { return fates_; }

  struct Impl;

 private:
  friend struct Impl;
  /// One write (or cut) since its file's last sync, with what it replaced.
  struct Unsynced {
    std::int64_t offset = 0;
    std::string before;       ///< the bytes it overwrote inside the old size
    std::int64_t length = 0;  ///< bytes written (0 for a cut)
    std::int64_t oldSize = 0;
  };
  void Crash();

  std::unique_ptr<sqlite3_vfs> vfs_;
  sqlite3_vfs* real_ = nullptr;
  std::map<std::string, std::vector<Unsynced>> unsynced_;
  int crashAt_ = 0, syncs_ = 0;
  std::uint64_t seed_ = 0;
  bool crashed_ = false;
  std::int64_t spaceLeft_ = -1;
  Fates fates_;
};

}  // namespace test
