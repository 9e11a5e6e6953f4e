#pragma once
// Notices when files change on disk, by polling their modification time and size about once a
// second of real time. The game uses it to rebuild data tables while a designer edits them.

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class FileWatcher {
 public:
  using Callback = std::function<void()>;

  /// Runs `onChange` from a later check whenever `file` changes (its modification time or size
  /// differs from the last check, or it appears again after being missing). Returns an id.
  int Watch(std::filesystem::path file, Callback onChange);
  void Unwatch(int id);
  void Clear();
  std::size_t size() const { return entries_.size(); }

  /// Checks the files if `interval()` seconds of real time have passed since the last check.
  void Poll();
  /// The same with the time given (seconds on any steady scale); the first call always checks.
  void Poll(double nowSeconds);
  /// Checks every file now and runs the callbacks of those that changed.
  void CheckNow();

  double interval() const { return interval_; }
  void SetInterval(double seconds) { interval_ = seconds; }

  /// The watcher the game's systems register with.
  static FileWatcher& Shared();

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    int id;
    std::filesystem::path file;
    Callback onChange;
    Stamp stamp;
  };
  static Stamp Read(const std::filesystem::path& file);

  std::vector<Entry> entries_;
  int nextId_ = 1;
  double interval_ = 1.0;
  double lastCheck_ = 0;
  bool checkedOnce_ = false;
};

/// Polls FileWatcher::Shared() at the end of every frame (it checks the disk once a second).
class FileWatchService final : public WorldService {
 public:
  explicit FileWatchService(World&) {}
  void OnEndFrame() override { FileWatcher::Shared().Poll(); }
};

}  // namespace eng
