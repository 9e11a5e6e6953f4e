// A system library opened at first use instead of linked, so that the game starts without loading
// it (and what it brings). Opened by its soname from the system's library path; kept open to the
// exit, since its functions may be running on other threads until then.
#pragma once

#include <string>

namespace eng::detail {

class SystemLibrary {
 public:
  /// Opens `file`; when that fails, `ok()` is false and `why()` says so.
  explicit SystemLibrary(std::string file);

  /// Looks up one function; the first one missing is remembered in `why()`.
  template <class F>
  bool Find(const char* name, F& out) {
    out = reinterpret_cast<F>(Symbol(name));
    return out != nullptr;
  }

  bool ok() const { return handle_ != nullptr && why_.empty(); }
  const std::string& file() const { return file_; }
  const std::string& why() const { return why_; }
  /// Marks the library unusable (its start-up call failed), keeping the first reason.
  void Fail(const std::string& why) {
    if (why_.empty()) why_ = why;
  }

 private:
  void* Symbol(const char* name);
  std::string file_, why_;
  void* handle_ = nullptr;
};

}  // namespace eng::detail
