/*
 * Sends log lines through one shared backend, which filters them by level, echoes them to stderr
 * and copies them to each registered LogCapture. The console switch affects only the echo, so
 * captures still record when it is off. One mutex guards the list of captures and another, in each
 * capture, guards its entries; Write takes them in that order.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace eng {

struct LogCapture::Impl {
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

struct LogBackend {
  std::shared_ptr<spdlog::logger> console;
  std::atomic<int> level{static_cast<int>(LogLevel::Info)};
  std::atomic<bool> consoleOn{true};
  std::mutex capturesMutex;
  std::vector<LogCapture*> captures;

  LogBackend() {
    // spdlog registers loggers by name and throws on a duplicate, so "log" must not be registered
    // elsewhere.
    console = spdlog::stderr_color_mt("log");
    console->set_pattern("[%^%l%$] %v");
    console->set_level(spdlog::level::debug);  // the level is ours to filter
  }
  static LogBackend& Get() {
    // Built on first use, so logging works during static initialisation too.
    static LogBackend backend;
    return backend;
  }
  void Write(LogLevel lv, std::string_view text) {
    // At the default Info (0), Debug (-1) is dropped and Info passes; at Off (3), even Error (2)
    // is dropped.
    if (static_cast<int>(lv) < level.load()) return;
    if (consoleOn.load()) {
      switch (lv) {
        case LogLevel::Debug:
          // The text is passed as an argument, not as the format, so braces in it are printed as
          // they are.
          console->debug("{}", text);
          break;
        case LogLevel::Info:
          console->info("{}", text);
          break;
        case LogLevel::Warning:
          console->warn("{}", text);
          break;
        default:
          console->error("{}", text);
          break;
      }
    }
    // Held for the whole loop, so a capture's destructor waits until no line is being added to it.
    std::lock_guard lock(capturesMutex);
    for (LogCapture* c : captures) c->Add(lv, text);
  }
};

void Log::Debug(std::string_view text) { LogBackend::Get().Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { LogBackend::Get().Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { LogBackend::Get().Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { LogBackend::Get().Write(LogLevel::Error, text); }
void Log::Write(LogLevel level, std::string_view text) { LogBackend::Get().Write(level, text); }
void Log::SetLevel(LogLevel level) { LogBackend::Get().level = static_cast<int>(level); }
bool Log::Enabled(LogLevel level) { return static_cast<int>(level) >= LogBackend::Get().level.load(); }
void Log::SetConsole(bool on) { LogBackend::Get().consoleOn = on; }

bool LogOnce::Write(LogLevel level, std::string_view text) {
  // The text alone is the key: the same text at another level counts as a repeat.
  if (std::find(written_.begin(), written_.end(), text) != written_.end()) return false;
  written_.emplace_back(text);
  Log::Write(level, text);
  return true;
}

LogCapture::LogCapture() : impl_(new Impl) {
  auto& b = LogBackend::Get();
  std::lock_guard lock(b.capturesMutex);
  b.captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& b = LogBackend::Get();
  {
    std::lock_guard lock(b.capturesMutex);
    // Must come before impl_ is deleted, or a concurrent Write could still add to it.
    std::erase(b.captures, this);
  }
  delete impl_;
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(impl_->mutex);
  impl_->entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy made under the lock, so the caller can walk it while other threads log.
  return impl_->entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }

std::size_t LogCapture::Count(LogLevel level, std::string_view part) const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<std::size_t>(std::count_if(impl_->entries.begin(), impl_->entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(part) != std::string::npos;
  }));
}

// An empty part is found in every string, which leaves just the level test.
std::size_t LogCapture::Count(LogLevel level) const { return Count(level, ""); }

void LogCapture::Clear() {
  std::lock_guard lock(impl_->mutex);
  impl_->entries.clear();
}

}  // namespace eng
