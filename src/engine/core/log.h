#pragma once
// The engine's debug log: info, warning and error lines, echoed to stderr and readable by tests.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Debug lines are dropped unless the level is set to Debug (they would drown the others).
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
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

/// Writes each distinct line once, for lines that would otherwise repeat every frame or for every
/// pooled copy: one per component says it once per life of the component, a static one once per run.
class LogOnce {
 public:
  /// Writes `text` at `level` unless this LogOnce wrote the same text before; whether it wrote.
  bool Write(LogLevel level, std::string_view text);
  bool Warning(std::string_view text) { return Write(LogLevel::Warning, text); }
  /// Forgets what was written: each line may come once more.
  void Forget() { written_.clear(); }

 private:
  std::vector<std::string> written_;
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
