// The HTTP worker thread: libcurl's multi interface, woken by the main thread for new requests,
// abandoned requests and stopping. libcurl is opened by the worker itself, at the first request.
#include "engine/net/http_worker.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/net/curl_library.h"

namespace eng::detail {
namespace {

struct Transfer {
  std::shared_ptr<HttpJob> job;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  std::chrono::steady_clock::time_point started;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string& body = t->job->response.body;
  if (n > t->job->options.maxReplyBytes - std::min(body.size(), t->job->options.maxReplyBytes)) {
    t->tooLarge = true;
    return 0;  // a short count stops the transfer
  }
  body.append(data, n);
  return n;
}

std::string TooLargeText(const HttpOptions& o) {
  return "reply larger than " + std::to_string(o.maxReplyBytes) + " bytes";
}

/// Sets up the transfer; false (with the job's error set) if libcurl refused an option.
bool Configure(const CurlLibrary& c, Transfer& t) {
  const HttpOptions& o = t.job->options;
  CURL* e = t.easy;
  bool ok = c.easy_setopt(e, CURLOPT_URL, t.job->url.c_str()) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: protocols by name
  ok &= c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
#else
  ok &= c.easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS)) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS)) == CURLE_OK;
#endif
  ok &= c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_MAXREDIRS, 3L) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
  if (!o.caFile.empty()) ok &= c.easy_setopt(e, CURLOPT_CAINFO, o.caFile.c_str()) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, o.connectTimeoutMs))) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, o.totalTimeoutMs))) == CURLE_OK;
  // A length announced beyond the cap fails before the body comes; the write callback catches the rest.
  ok &= c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxReplyBytes)) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
  ok &= c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
  // The program names itself as the game set it (its install folder name), or not at all.
  if (!t.job->userAgent.empty()) ok &= c.easy_setopt(e, CURLOPT_USERAGENT, t.job->userAgent.c_str()) == CURLE_OK;
  if (!ok) t.job->response.error = "the HTTP client refused its settings";
  return ok;
}

void Complete(const CurlLibrary& c, Transfer& t, CURLcode code) {
  HttpResponse& r = t.job->response;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t.started).count();
  long status = 0;
  c.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = TooLargeText(t.job->options);
  } else if (code != CURLE_OK) {
    r.error = t.errorText[0] ? t.errorText : c.easy_strerror(code);
  } else if (status >= 400) {
    r.error = "HTTP status " + std::to_string(status);
  }
  r.ok = r.error.empty();
  if (!r.ok) r.body.clear();
}

void Loop(const CurlLibrary& c, const std::shared_ptr<HttpWorker>& w) {
  CURLM* multi = static_cast<CURLM*>(w->loop);
  std::vector<std::unique_ptr<Transfer>> active;
  std::deque<std::shared_ptr<HttpJob>> adding;
  std::vector<std::shared_ptr<HttpJob>> done;

  auto finish = [&](std::shared_ptr<HttpJob> job) { done.push_back(std::move(job)); };
  auto drop = [&](std::size_t i) {
    c.multi_remove_handle(multi, active[i]->easy);
    c.easy_cleanup(active[i]->easy);
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
  };

  for (;;) {
    {
      std::lock_guard lock(w->mutex);
      if (w->stop) break;
      adding.swap(w->incoming);
      if (!done.empty()) {
        for (auto& j : done) w->finished.push_back(std::move(j));
        done.clear();
      }
    }
    for (auto& job : adding) {
      if (job->abandoned) {
        finish(std::move(job));
        continue;
      }
      auto t = std::make_unique<Transfer>();
      t->job = std::move(job);
      t->started = std::chrono::steady_clock::now();
      t->easy = c.easy_init();
      if (!t->easy) {
        t->job->response.error = "the HTTP client could not start a transfer";
        finish(std::move(t->job));
        continue;
      }
      if (!Configure(c, *t) || c.multi_add_handle(multi, t->easy) != CURLM_OK) {
        if (t->job->response.error.empty()) t->job->response.error = "the HTTP client could not start a transfer";
        c.easy_cleanup(t->easy);
        finish(std::move(t->job));
        continue;
      }
      active.push_back(std::move(t));
    }
    adding.clear();
    for (std::size_t i = active.size(); i-- > 0;)
      if (active[i]->job->abandoned) {
        finish(active[i]->job);  // counted off by the service, delivered to nobody
        drop(i);
      }

    int running = 0;
    c.multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      Complete(c, **it, msg->data.result);
      finish((*it)->job);
      drop(static_cast<std::size_t>(it - active.begin()));
    }
    if (!done.empty()) continue;  // hand replies over before waiting
    // Returns early on socket activity, libcurl's own timers or a wake-up.
    c.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  while (!active.empty()) drop(active.size() - 1);
  {
    std::lock_guard lock(w->mutex);
    w->loopAlive = false;
  }
  c.multi_cleanup(multi);
  {
    std::lock_guard lock(w->mutex);
    w->exited = true;
  }
  w->exitedSignal.notify_all();
}

/// Without libcurl: every request fails with the reason, now and from now on (HttpService::Get
/// fails the later ones itself once `exited` is set).
void Refuse(const std::shared_ptr<HttpWorker>& w, const std::string& why) {
  {
    std::lock_guard lock(w->mutex);
    w->failure = "the HTTP client is not available: " + why;
    for (auto& job : w->incoming) {
      job->response.error = w->failure;
      w->finished.push_back(std::move(job));
    }
    w->incoming.clear();
    w->exited = true;
  }
  w->exitedSignal.notify_all();
}

void Run(const std::shared_ptr<HttpWorker>& w) {
  std::string why;
  const CurlLibrary* c = CurlLibrary::Get(&why);
  CURLM* multi = c ? c->multi_init() : nullptr;
  if (c && !multi) why = "libcurl could not make a transfer loop";
  if (!multi) return Refuse(w, why);
  {
    std::lock_guard lock(w->mutex);
    w->curl = c;
    w->loop = multi;
    w->loopAlive = true;
  }
  Loop(*c, w);
}

}  // namespace

void HttpWorker::Wake() {
  std::lock_guard lock(mutex);
  if (loopAlive) curl->multi_wakeup(static_cast<CURLM*>(loop));
}

std::thread HttpWorker::Start(const std::shared_ptr<HttpWorker>& worker) {
  return std::thread([worker] { Run(worker); });
}

}  // namespace eng::detail
