#pragma once
// Runs part of a test in a forked child process that dies by SIGKILL, as a player's game dies when
// the phone kills it: right after the part is done, or at a moment the parent chooses. The child
// says when it is ready and reports lines on a pipe as it goes; a line is in the pipe before the
// child moves on, so a kill never loses a line that was reported.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace test {

/// The child's end of the pipe.
class ChildPipe {
 public:
  explicit ChildPipe(int fd) : fd_(fd) {}
  /// From now on the parent may kill the child (its delay counts from here).
  void Ready() { Send(std::string(kReady) + "\n"); }
  /// Sends one line (without a line feed) to the parent; it is in the pipe when this returns.
  void Report(std::string_view line) { Send(std::string(line) + "\n"); }

  static constexpr const char* kReady = "\x01ready";

 private:
  void Send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  int fd_;
};

struct KilledChild {
  bool killed = false;  ///< it died of SIGKILL
  bool ready = false;   ///< it said it was ready
  std::vector<std::string> reports;
};

/// Runs `body(ChildPipe&)` in a forked child. With `killAfterMicroseconds` < 0 the child kills
/// itself right after `body`; otherwise the parent kills it that long after it said it was ready
/// (the body then runs until it is killed). A child that says nothing for `limitSeconds` is killed.
template <class Body>
KilledChild RunKilled(Body&& body, long long killAfterMicroseconds = -1, double limitSeconds = 120) {
  using Clock = std::chrono::steady_clock;
  KilledChild r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return r;
  std::fflush(nullptr);  // nothing buffered twice
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (child == 0) {
    close(fds[0]);
    eng::Log::SetConsole(false);
    ChildPipe pipe(fds[1]);
    body(pipe);
    if (killAfterMicroseconds < 0) kill(getpid(), SIGKILL);
    _exit(3);
  }
  close(fds[1]);
  Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
  bool sent = false;
  std::string buffer;
  for (;;) {
    const auto now = Clock::now();
    if (!sent && now >= deadline) {
      kill(child, SIGKILL);
      sent = true;
    }
    timespec wait{1, 0};
    if (!sent) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
      wait = {static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
    }
    pollfd p{fds[0], POLLIN, 0};
    const int n = ppoll(&p, 1, &wait, nullptr);
    if (n < 0 && errno != EINTR) break;
    if (n <= 0) continue;
    char buf[4096];
    const ssize_t got = read(fds[0], buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the child is gone
    buffer.append(buf, static_cast<std::size_t>(got));
    for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1)) {
      std::string line = buffer.substr(0, nl);
      if (!r.ready && line == ChildPipe::kReady) {
        r.ready = true;
        if (killAfterMicroseconds >= 0 && !sent)
          deadline = Clock::now() + std::chrono::microseconds(killAfterMicroseconds);
      } else {
        r.reports.push_back(std::move(line));
      }
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return r;
}

}  // namespace test
