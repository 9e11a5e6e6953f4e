#pragma once
// Runs the program (or any command) as a child process: its exit, stdout and stderr, with a time
// limit after which it is killed (a run that never ends fails its test instead of hanging it).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace test {

struct ChildResult {
  bool exited = false;    ///< ended by exit (not by a signal)
  int code = -1;          ///< exit code when exited
  int signal = 0;         ///< the signal that ended it otherwise
  bool timedOut = false;  ///< killed for running past the limit
  double seconds = 0;     ///< how long it ran
  std::string out, err;
};

/// Runs `args` (args[0] is the program), sends `signal` `signalAfter` seconds after the start (0:
/// none) and kills the child after `limit` seconds.
inline ChildResult RunChild(const std::vector<std::string>& args, double limit = 60, int signal = 0,
                            double signalAfter = 0) {
  using Clock = std::chrono::steady_clock;
  ChildResult r;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const auto start = Clock::now();
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    r.err = "cannot start " + args[0];
    return r;
  }
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  bool signalled = signal == 0, killed = false;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (!signalled && elapsed() >= signalAfter) {
      kill(pid, signal);
      signalled = true;
    }
    if (!killed && elapsed() >= limit) {
      kill(pid, SIGKILL);
      killed = r.timedOut = true;
    }
    if (poll(fds, 2, 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.seconds = elapsed();
  r.exited = WIFEXITED(status);
  if (r.exited) r.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

/// The lawnheroes program built with the tests, with `args`.
inline std::vector<std::string> Program(std::vector<std::string> args) {
  args.insert(args.begin(), LH_BINARY);
  return args;
}

}  // namespace test
