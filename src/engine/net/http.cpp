/*
 * Runs the main-thread side of HTTPS GETs. Get makes a job shared with the returned request and
 * queues it for the worker thread, or in a local list if it fails before that. OnInputPhase
 * collects that list and the worker's finished jobs, and marks them delivered. Dropping a request
 * earlier only flags its job and wakes the worker, which still returns it to be counted off.
 */
#include "engine/net/http.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/net/http_worker.h"

namespace eng {

bool IsFetchableUrl(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#';
}

// ---- request ---------------------------------------------------------------------------------

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpJob> job) : job_(std::move(job)) {}

HttpRequest::~HttpRequest() {
  if (job_->delivered) return;
  job_->abandoned = true;
  if (auto worker = job_->worker.lock()) worker->Wake();
}

bool HttpRequest::isDone() const { return job_->delivered; }
const HttpResponse& HttpRequest::response() const { return job_->response; }
const std::string& HttpRequest::url() const { return job_->url; }

// ---- service ---------------------------------------------------------------------------------

struct HttpService::Impl {
  std::shared_ptr<detail::HttpWorker> worker = std::make_shared<detail::HttpWorker>();
  std::thread thread;
  bool started = false;
  /// Jobs that failed before reaching the worker; handed over like the others.
  std::vector<std::shared_ptr<detail::HttpJob>> refused;
  std::vector<std::shared_ptr<detail::HttpJob>> handing;
  std::size_t pending = 0;
};

HttpService::HttpService(World&) : impl_(std::make_unique<Impl>()) {}

HttpService::~HttpService() {
  auto& w = *impl_->worker;
  {
    std::lock_guard lock(w.mutex);
    w.stop = true;
  }
  // Wake locks the same mutex, which is not recursive, so the block above must release it first.
  w.Wake();
  if (!impl_->thread.joinable()) return;
  bool exited;
  {
    std::unique_lock lock(w.mutex);
    // The predicate is tested before waiting, so a worker that has already exited costs no delay
    // and its signal cannot be missed.
    exited = w.exitedSignal.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [&] { return w.exited; });
  }
  if (exited) {
    impl_->thread.join();
  } else {
    // The worker holds its own reference to what it uses; let it finish on its own.
    Log::Warning("HTTP worker did not stop within " + std::to_string(kStopWaitMs) + " ms; left to finish alone");
    impl_->thread.detach();
  }
}

std::unique_ptr<HttpRequest> HttpService::Get(std::string url, const HttpOptions& options) {
  auto job = std::make_shared<detail::HttpJob>();
  job->url = std::move(url);
  job->options = options;
  job->userAgent = AppSettings::Identity().installFolder;
  job->worker = impl_->worker;
  std::unique_ptr<HttpRequest> request(new HttpRequest(job));
  // Counted before any failure branch, because OnInputPhase takes one off for each job it hands
  // over, refused ones included.
  ++impl_->pending;
  if (!IsFetchableUrl(job->url)) {
    job->response.error = "not an https:// address: " + job->url;
    impl_->refused.push_back(std::move(job));
    return request;
  }
  if (!impl_->started) {
    impl_->started = true;
    impl_->thread = detail::HttpWorker::Start(impl_->worker);
  }
  if (!impl_->thread.joinable()) {
    job->response.error = "the HTTP client could not start";
    impl_->refused.push_back(std::move(job));
    return request;
  }
  {
    std::lock_guard lock(impl_->worker->mutex);
    // Checked under the same lock as the push below. The worker sets exited in Refuse while it
    // empties incoming, so a job cannot slip into a queue that will not be read again.
    if (impl_->worker->exited) {  // no libcurl
      job->response.error = impl_->worker->failure;
      impl_->worker->finished.push_back(std::move(job));
      return request;
    }
    impl_->worker->incoming.push_back(std::move(job));
  }
  impl_->worker->Wake();
  return request;
}

std::size_t HttpService::PendingCount() const { return impl_->pending; }

void HttpService::OnInputPhase() {
  if (impl_->pending == 0) return;
  auto& handing = impl_->handing;
  // handing was left empty by the last call, so refused gets an empty list back and both vectors
  // keep their storage.
  handing.swap(impl_->refused);
  {
    std::lock_guard lock(impl_->worker->mutex);
    for (auto& j : impl_->worker->finished) handing.push_back(std::move(j));
    impl_->worker->finished.clear();
  }
  for (auto& job : handing) {
    --impl_->pending;
    job->delivered = true;  // a dropped request has no handle left to see it
  }
  handing.clear();
}

}  // namespace eng
