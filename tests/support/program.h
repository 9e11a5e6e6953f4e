#pragma once
// Runs the game's program (the end-to-end tests' LH_BINARY) as a player or a tool would, and
// temporary folders for what it writes.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

/// Runs `command` through the shell; its output (both streams) and exit code.
inline std::string RunCommand(const std::string& command, int& code) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

/// Runs the program with `args`; its output and exit code.
inline std::string RunProgram(const std::string& args, int& code) {
  return RunCommand(std::string("\"") + LH_BINARY + "\" " + args, code);
}

/// A fresh, empty folder under the system's temporary folder, removed with the object.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& stem) {
    std::string dir = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (mkdtemp(dir.data())) path = dir;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test
