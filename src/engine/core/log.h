#pragma once
// The engine's debug log: info, warning and error lines, echoed to stderr and readable by tests.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// Lines below `level` are dropped before they are formatted or stored.
  static void SetLevel(LogLevel level);
  static bool Enabled(LogLevel level);
  /// Whether lines are echoed to stderr (on by default).
  static void SetConsole(bool on);
};

/// Records every log line written while it is alive (several may be alive at once).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  /// Whether a line of `level` contains `part`.
  bool Contains(LogLevel level, std::string_view part) const;
  /// Number of lines of `level` that contain `part`.
  std::size_t Count(LogLevel level, std::string_view part) const;
  /// Number of lines of `level`.
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend struct LogBackend;
  void Add(LogLevel level, std::string_view text);
  struct Impl;
  Impl* impl_;
};

}  // namespace eng
