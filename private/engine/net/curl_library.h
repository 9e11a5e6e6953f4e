#pragma once
// libcurl, opened when the game first fetches something rather than when it starts: the library
// and the score of libraries it brings (TLS, Kerberos, LDAP, SSH, ...) cost a start-up the time of
// the first frame again, and most sessions fetch nothing. Engine-private.

#include <curl/curl.h>

#include <string>

namespace eng::detail {

/// The functions of libcurl the HTTP worker calls.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

  /// The library, opened and set up (curl_global_init) at the first call; nullptr when it cannot
  /// be opened or lacks a function, with the reason in `why` (the same answer every time). Any thread.
  static const CurlLibrary* Get(std::string* why = nullptr);
  /// The file Get opens from now on ("libcurl.so.4"; empty: that again), for tests.
  static void SetFileForTests(std::string file);
};

}  // namespace eng::detail
