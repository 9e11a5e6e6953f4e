#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace eng::detail {
namespace {

constexpr const char* kDefaultFile = "libcurl.so.4";

std::string& File() {
  static std::string file = kDefaultFile;
  return file;
}

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string why;
};

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && why.empty()) why = File() + " has no " + name;
  return out != nullptr;
}

Loaded Open() {
  Loaded l;
  // Kept open to the exit: transfers may run on the worker thread until then.
  void* handle = dlopen(File().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    l.why = "cannot open " + File() + (error ? std::string(" (") + error + ")" : std::string());
    return l;
  }
  CurlLibrary& c = l.library;
  std::string& why = l.why;
  bool ok = Find(handle, "curl_global_init", c.global_init, why);
  ok &= Find(handle, "curl_easy_init", c.easy_init, why);
  ok &= Find(handle, "curl_easy_setopt", c.easy_setopt, why);
  ok &= Find(handle, "curl_easy_getinfo", c.easy_getinfo, why);
  ok &= Find(handle, "curl_easy_strerror", c.easy_strerror, why);
  ok &= Find(handle, "curl_easy_cleanup", c.easy_cleanup, why);
  ok &= Find(handle, "curl_multi_init", c.multi_init, why);
  ok &= Find(handle, "curl_multi_add_handle", c.multi_add_handle, why);
  ok &= Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, why);
  ok &= Find(handle, "curl_multi_perform", c.multi_perform, why);
  ok &= Find(handle, "curl_multi_info_read", c.multi_info_read, why);
  ok &= Find(handle, "curl_multi_poll", c.multi_poll, why);
  ok &= Find(handle, "curl_multi_wakeup", c.multi_wakeup, why);
  ok &= Find(handle, "curl_multi_cleanup", c.multi_cleanup, why);
  if (ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    ok = false;
    why = File() + " could not start (curl_global_init)";
  }
  l.ok = ok;
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> opened;  // by file, each tried once
  std::lock_guard lock(mutex);
  auto it = opened.find(File());
  if (it == opened.end()) it = opened.emplace(File(), Open()).first;
  if (!it->second.ok && why) *why = it->second.why;
  return it->second.ok ? &it->second.library : nullptr;
}

void CurlLibrary::SetFileForTests(std::string file) {
  File() = file.empty() ? std::string(kDefaultFile) : std::move(file);
}

}  // namespace eng::detail
