#pragma once
// HTTPS GET on a worker thread. A request starts on the main thread and completes between frames of
// its world: the reply, or the reason it failed, is handed over in the world's input phase. Only
// https:// addresses are fetched (redirects included), with the certificate and the host name checked,
// within a connect and a total timeout, and up to a cap on the reply size. Nothing waits for the
// network: a frame only looks at whether the reply has arrived.
//
//   auto request = world.Service<eng::HttpService>().Get("https://example.org/getIp");
//   co_await eng::WaitUntil{[&] { return request->isDone(); }};
//   if (request->response().ok) Use(request->response().body);

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace eng {

struct HttpOptions {
  int connectTimeoutMs = 3000;
  /// The whole transfer, connection included.
  int totalTimeoutMs = 5000;
  /// Replies longer than this fail (the transfer stops as soon as the cap is passed).
  std::size_t maxReplyBytes = std::size_t{64} * 1024;
  /// A PEM file of certificates to trust instead of the system's (tests name their own).
  std::string caFile;
};

struct HttpResponse {
  /// The transfer finished with a status below 400.
  bool ok = false;
  /// The HTTP status, 0 when no reply arrived.
  long status = 0;
  std::string body;
  /// Why it failed, in words (empty when ok).
  std::string error;
  /// From the start of the transfer to its end, on the worker.
  double seconds = 0;
};

namespace detail {
struct HttpJob;
}

/// A GET in flight, owned by whoever waits for it. Dropping it abandons the transfer: the worker stops
/// it and its reply is never delivered.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// True once the reply was handed over, between frames; never inside the call that started it.
  bool isDone() const;
  /// The reply; meaningful once isDone().
  const HttpResponse& response() const;
  const std::string& url() const;

 private:
  friend class HttpService;
  explicit HttpRequest(std::shared_ptr<detail::HttpJob> job);
  std::shared_ptr<detail::HttpJob> job_;
};

/// The world's HTTP client: one worker thread, made at the first request. Destroying the world stops
/// the transfers still running and waits at most kStopWaitMs for the worker.
class HttpService final : public WorldService {
 public:
  explicit HttpService(World& world);
  ~HttpService() override;

  /// Starts a GET of `url`. An address that is not https:// (or holds spaces or control characters)
  /// fails without contacting anything; the failure is delivered like any other.
  std::unique_ptr<HttpRequest> Get(std::string url, const HttpOptions& options = {});
  /// Requests started and not yet handed over.
  std::size_t PendingCount() const;

  void OnInputPhase() override;

  static constexpr int kStopWaitMs = 500;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Whether `url` is one the client fetches: https://, then a host, no whitespace or control characters.
bool IsFetchableUrl(const std::string& url);

}  // namespace eng
