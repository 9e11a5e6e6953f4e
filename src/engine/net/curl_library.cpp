/*
 * Loads libcurl at run time and fills a table of its functions for callers to use. Get tries a
 * file name once under a lock and keeps the outcome, success or failure, for later calls.
 * SetFileForTests changes the name that Get looks up.
 */
#include "engine/net/curl_library.h"

#include <map>
#include <mutex>

#include "engine/core/system_library.h"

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

Loaded Open() {
  Loaded l;
  SystemLibrary so(File());  // transfers may run on the worker thread until the exit
  CurlLibrary& c = l.library;
  so.Find("curl_global_init", c.global_init);
  so.Find("curl_easy_init", c.easy_init);
  so.Find("curl_easy_setopt", c.easy_setopt);
  so.Find("curl_easy_getinfo", c.easy_getinfo);
  so.Find("curl_easy_strerror", c.easy_strerror);
  so.Find("curl_easy_cleanup", c.easy_cleanup);
  so.Find("curl_multi_init", c.multi_init);
  so.Find("curl_multi_add_handle", c.multi_add_handle);
  so.Find("curl_multi_remove_handle", c.multi_remove_handle);
  so.Find("curl_multi_perform", c.multi_perform);
  so.Find("curl_multi_info_read", c.multi_info_read);
  so.Find("curl_multi_poll", c.multi_poll);
  so.Find("curl_multi_wakeup", c.multi_wakeup);
  so.Find("curl_multi_cleanup", c.multi_cleanup);
  // The start-up function is called only if the lookups left the library ok. A failed start goes
  // through Fail before ok and why are copied out below.
  if (so.ok() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    so.Fail(File() + " could not start (curl_global_init)");
  l.ok = so.ok();
  l.why = so.why();
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> opened;  // by file, each tried once
  std::lock_guard lock(mutex);
  auto it = opened.find(File());
  // Map nodes stay where they are when others are added, so a table pointer handed out earlier
  // remains valid after another file is opened.
  if (it == opened.end()) it = opened.emplace(File(), Open()).first;
  if (!it->second.ok && why) *why = it->second.why;
  return it->second.ok ? &it->second.library : nullptr;
}

void CurlLibrary::SetFileForTests(std::string file) {
  File() = file.empty() ? std::string(kDefaultFile) : std::move(file);
}

}  // namespace eng::detail
