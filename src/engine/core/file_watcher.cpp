/*
 * Compares each watched file's stamp (existence, time and size) with the one kept from the last
 * check. Poll limits how often that happens and hands over to CheckNow, which updates every stamp
 * first and runs the callbacks second.
 */
#include "engine/core/file_watcher.h"

#include <algorithm>
#include <chrono>

namespace eng {

FileWatcher::Stamp FileWatcher::Read(const std::filesystem::path& file) {
  // Stays at its default until both queries succeed, so a failure in either one gives the same
  // "missing" stamp.
  Stamp s;
  std::error_code ec;
  auto t = std::filesystem::last_write_time(file, ec);
  if (ec) return s;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return s;
  s.exists = true;
  s.time = t;
  s.size = size;
  return s;
}

int FileWatcher::Watch(std::filesystem::path file, Callback onChange) {
  Entry e{nextId_++, std::move(file), std::move(onChange), {}};
  // This baseline means registering does not itself count as a change.
  e.stamp = Read(e.file);
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

void FileWatcher::Unwatch(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void FileWatcher::Clear() { entries_.clear(); }

void FileWatcher::Poll() {
  using namespace std::chrono;
  Poll(duration<double>(steady_clock::now().time_since_epoch()).count());
}

void FileWatcher::Poll(double nowSeconds) {
  if (checkedOnce_ && nowSeconds - lastCheck_ < interval_) return;
  checkedOnce_ = true;
  lastCheck_ = nowSeconds;
  CheckNow();
}

void FileWatcher::CheckNow() {
  // Collect first: a callback may watch or unwatch files.
  std::vector<int> changed;
  for (Entry& e : entries_) {
    Stamp now = Read(e.file);
    if (now == e.stamp) continue;
    // Stored even for a missing file, so its return differs from the stamp.
    e.stamp = now;
    if (now.exists) changed.push_back(e.id);  // a file being replaced is missing for a moment
  }
  for (int id : changed) {
    // Looked up afresh by id, since an earlier callback may have moved or erased entries.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    Callback cb = it->onChange;  // the entry may go away inside the call
    if (cb) cb();
  }
}

FileWatcher& FileWatcher::Shared() {
  static FileWatcher w;
  return w;
}

}  // namespace eng
