#pragma once
// Inside the HTTP client: what the main thread and the worker share. Engine-private.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"

namespace eng::detail {

struct HttpWorker;
struct CurlLibrary;

/// One GET. The worker fills `response` and then hands the job over under the worker's lock; from
/// then on only the main thread touches it.
struct HttpJob {
  std::string url;
  HttpOptions options;
  /// How the program names itself to the server (empty: curl's own name is not sent either).
  std::string userAgent;
  HttpResponse response;
  /// Set by the main thread when the request is dropped; the worker stops the transfer.
  std::atomic<bool> abandoned{false};
  /// Main thread only: the reply was handed over.
  bool delivered = false;
  std::weak_ptr<HttpWorker> worker;
};

/// The worker thread and its queues. The thread keeps a reference, so it stays valid even if the
/// thread outlives the service.
struct HttpWorker {
  std::mutex mutex;
  std::condition_variable exitedSignal;
  std::deque<std::shared_ptr<HttpJob>> incoming;
  std::vector<std::shared_ptr<HttpJob>> finished;
  bool stop = false;
  bool exited = false;
  /// The transfer loop's handle and its library, usable for wake-ups while `loopAlive` (all under
  /// `mutex`). The worker opens the library and makes the loop when it starts.
  const CurlLibrary* curl = nullptr;
  void* loop = nullptr;
  bool loopAlive = false;
  /// Why the worker could not start (no libcurl): every request fails with it.
  std::string failure;

  /// Interrupts the worker's wait so that it looks at its queues and flags now. Any thread.
  void Wake();
  /// Starts the thread (main thread, once); the thread opens libcurl.
  static std::thread Start(const std::shared_ptr<HttpWorker>& worker);
};

}  // namespace eng::detail
