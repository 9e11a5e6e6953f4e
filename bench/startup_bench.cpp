// Start-up: from exec to the first presented frame of the title ("Start") and of the first battle
// ("1"), each run of the game paired with a run of the floor program startup_floor (SDL's dummy
// video, a software renderer, the font opened, the mixer opened, one frame presented), alternately
// in one go so that the machine's mood weighs on both alike. Prints the median of each and the
// ratios to the floor, and the peak memory (maximum resident set) of each run and of a battle drawn
// for ten seconds in a 1280 x 720 and a 1920 x 1080 window.
//   make bench    (or build the "bench" preset and run build/bench/bench/startup_bench)
// Every run uses SDL's dummy video and audio drivers and a fresh saved-game folder.
// LH_STARTUP_ROUNDS sets the number of rounds (default 9).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
  double startupMs = -1;  // exec to the first presented frame
  double peakMiB = 0;     // maximum resident set
  bool ok = false;
};

Run Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.starts_with("SDL_VIDEODRIVER=") || v.starts_with("SDL_AUDIODRIVER=") || v.starts_with("DISPLAY=") ||
        v.starts_with("WAYLAND_DISPLAY="))
      continue;
    env.push_back(v);
  }
  for (const char* v : {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "LH_REPORT_FIRST_FRAME=1"}) env.push_back(v);
  std::vector<char*> envp, argv;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> a = args;
  for (std::string& v : a) argv.push_back(v.data());
  argv.push_back(nullptr);

  int out[2];
  Run r;
  if (pipe(out) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long start = MonotonicNs();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  if (rc != 0) return r;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  constexpr const char* kMark = "first frame presented at ";
  if (auto at = text.find(kMark); at != std::string::npos) {
    r.startupMs = static_cast<double>(std::atoll(text.c_str() + at + std::strlen(kMark)) - start) / 1e6;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return r;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lh-startup-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(tmpl.data());
  auto game = [&](const std::string& scene, const std::string& frames, const std::string& window) {
    const std::filesystem::path data = dir / ("save-" + std::to_string(MonotonicNs()));
    return std::vector<std::string>{LH_GAME,      "--scene",  scene,  "--frames",   frames,
                                    "--no-vsync", "--window", window, "--data-dir", data.string()};
  };
  const char* env = std::getenv("LH_STARTUP_ROUNDS");
  const int rounds = env && *env ? std::max(1, std::atoi(env)) : 9;

  std::vector<double> floorMs, titleMs, battleMs, floorMiB, titleMiB, battleMiB;
  Spawn({LH_STARTUP_FLOOR});  // the files the programs read come from the page cache from here on
  Spawn(game("1", "1", "1280x720"));
  bool failed = false;
  for (int i = 0; i < rounds; ++i) {
    for (const char* which : {"floor", "title", "floor", "battle"}) {
      const bool floor = std::strcmp(which, "floor") == 0;
      const Run r = floor ? Spawn({LH_STARTUP_FLOOR}) : Spawn(game(which[0] == 't' ? "Start" : "1", "1", "1280x720"));
      if (!r.ok) {
        std::fprintf(stderr, "the %s run failed\n", which);
        failed = true;
        continue;
      }
      (floor ? floorMs : which[0] == 't' ? titleMs : battleMs).push_back(r.startupMs);
      (floor ? floorMiB : which[0] == 't' ? titleMiB : battleMiB).push_back(r.peakMiB);
    }
  }
  const double f = Median(floorMs), t = Median(titleMs), b = Median(battleMs);
  std::printf("start-up to the first presented frame, median of %d rounds (floor, title, floor, battle in turn):\n",
              rounds);
  std::printf("  minimal SDL program  %7.1f ms   peak %6.1f MiB\n", f, Median(floorMiB));
  std::printf("  title (Start)        %7.1f ms   peak %6.1f MiB   %.2f x the floor\n", t, Median(titleMiB),
              f > 0 ? t / f : 0);
  std::printf("  battle (1)           %7.1f ms   peak %6.1f MiB   %.2f x the floor\n", b, Median(battleMiB),
              f > 0 ? b / f : 0);
  for (const char* window : {"1280x720", "1920x1080"}) {
    const Run r = Spawn(game("1", "600", window));
    std::printf("  battle drawn for 600 frames in a %s window: peak %6.1f MiB%s\n", window, r.peakMiB,
                r.ok ? "" : " (the run failed)");
    failed = failed || !r.ok;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return failed ? 1 : 0;
}
